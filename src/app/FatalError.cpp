/*
 * Prints the fault, flushes stderr, then ends the process through _Exit, which runs no destructors
 * or atexit handlers.
 */
#include "app/FatalError.h"

#include <cstdio>
#include <cstdlib>

void fatalConfigurationError(const std::string& file, const std::string& fault) {
    std::fprintf(stderr, "trakko: fatal configuration error in %s: %s\n", file.c_str(),
                 fault.c_str());
    std::fflush(stderr);
    std::_Exit(78);  // EX_CONFIG
}
