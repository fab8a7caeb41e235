# Writes BuildPaths.h: the source tree's resources and sandbox site, the installed resources,
# and what the tests use (the drawn test pictures, the screenshot folder, the sandbox program).
file(GENERATE OUTPUT "${TRAKKO_GENERATED_DIR}/BuildPaths.h" CONTENT "#pragma once
// Written by CMake for this build.
#define TRAKKO_RESOURCES_DIR \"${TRAKKO_RESOURCES_DIR}\"
#define TRAKKO_INSTALLED_RESOURCES_DIR \"${CMAKE_INSTALL_FULL_DATADIR}/trakko/resources\"
#define TRAKKO_SANDBOX_SITE_DIR \"${PROJECT_SOURCE_DIR}/sandbox/site\"
#define TRAKKO_TEST_PICTURES_DIR \"${TRAKKO_TEST_PICTURES_DIR}\"
#define TRAKKO_GTK_SCREENSHOT_DIR \"${PROJECT_BINARY_DIR}/screenshots/gtk\"
#define TRAKKO_WEB_EXTENSIONS_SUBDIR \"${CMAKE_INSTALL_LIBDIR}/trakko/web-extensions\"
#define TRAKKO_INSTALLED_WEB_EXTENSIONS_DIR \"${CMAKE_INSTALL_FULL_LIBDIR}/trakko/web-extensions\"
#define TRAKKO_WEB_EXTENSIONS_BUILD_DIR \"${PROJECT_BINARY_DIR}/shell/gtk/web-extensions\"
#define TRAKKO_MODULES_SUBDIR \"${CMAKE_INSTALL_LIBDIR}/trakko/modules\"
#define TRAKKO_INSTALLED_MODULES_DIR \"${CMAKE_INSTALL_FULL_LIBDIR}/trakko/modules\"
#define TRAKKO_MODULES_BUILD_DIR \"${PROJECT_BINARY_DIR}/shell/gtk/modules\"
#define CARRIER_SANDBOX_PROGRAM \"$<TARGET_FILE:carrier-sandbox>\"
")
