#pragma once

#include <string>

// A defect of the build (missing or malformed configuration): one clear line on stderr naming
// the file and the fault, then a non-zero exit.
[[noreturn]] void fatalConfigurationError(const std::string& file, const std::string& fault);
