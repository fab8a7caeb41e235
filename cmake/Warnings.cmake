# Warnings for the project's own code; system headers stay quiet. The presets and CI make
# them errors (TRAKKO_WERROR); a packager's plain build keeps them as warnings.
option(TRAKKO_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(TRAKKO_WERROR)
    add_compile_options(-Werror)
endif()
# GCC 12 reports false -Wrestrict overlaps inside libstdc++'s std::string copies at -O2 and
# above (fixed in GCC 13); the warning is left to the compilers that get it right.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
endif()
