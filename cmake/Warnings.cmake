# Warnings for the project's own code; system headers stay quiet. The presets and CI make
# them errors (TRAKKO_WERROR); a packager's plain build keeps them as warnings.
option(TRAKKO_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(TRAKKO_WERROR)
    add_compile_options(-Werror)
endif()
