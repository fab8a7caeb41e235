# Every dependency is a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL REQUIRED)

pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(EBOOK_CONTACTS REQUIRED IMPORTED_TARGET libebook-contacts-1.2)
pkg_check_modules(GOBJECT REQUIRED IMPORTED_TARGET gobject-2.0)
# The vCard parser opens libebook-contacts (and the two dozen libraries behind it) when it first
# reads a card, by the library's run-time name.
find_library(EBOOK_CONTACTS_FILE ebook-contacts-1.2 HINTS ${EBOOK_CONTACTS_LIBRARY_DIRS} REQUIRED)
execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${EBOOK_CONTACTS_FILE}" OUTPUT_VARIABLE ebook_contacts_headers)
string(REGEX MATCH "SONAME +([^ \n]+)" ebook_contacts_soname "${ebook_contacts_headers}")
if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no SONAME in ${EBOOK_CONTACTS_FILE}")
endif()
set(EBOOK_CONTACTS_SONAME "${CMAKE_MATCH_1}")
# The public suffix list, for the cookie store's domain rule.
pkg_check_modules(PSL REQUIRED IMPORTED_TARGET libpsl)
# Calendar texts in the device's language (month names).
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)

if(TRAKKO_BUILD_TESTS OR TRAKKO_BUILD_BENCH)
    # libzint draws the barcodes of the scanner's test pictures (it ships no pkg-config file).
    find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
    find_library(ZINT_LIBRARY zint REQUIRED)
    add_library(Zint::zint UNKNOWN IMPORTED)
    set_target_properties(Zint::zint PROPERTIES IMPORTED_LOCATION "${ZINT_LIBRARY}"
                          INTERFACE_INCLUDE_DIRECTORIES "${ZINT_INCLUDE_DIR}")
endif()
if(TRAKKO_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(TRAKKO_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
