# Warnings are errors for the project's own code; system headers stay quiet.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
