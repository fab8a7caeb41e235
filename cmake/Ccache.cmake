# A reused machine rebuilds little: compile through ccache when it is installed, unless the
# caller chose a launcher of their own.
find_program(TRAKKO_CCACHE ccache)
if(TRAKKO_CCACHE)
    foreach(lang C CXX)
        if(NOT CMAKE_${lang}_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_${lang}_COMPILER_LAUNCHER})
            set(CMAKE_${lang}_COMPILER_LAUNCHER "${TRAKKO_CCACHE}")
        endif()
    endforeach()
endif()
