#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sandbox/SandboxOptions.h"

namespace sandbox {

// The options of `carrier-sandbox`, or none with the reason in `error`. Without "--port" the
// sandbox listens on the client's default port.
std::optional<SandboxOptions> parseCommandLine(const std::vector<std::string>& arguments,
                                               std::string& error);
// One line per option, for "--help" and after a bad command line.
std::string usage();

}  // namespace sandbox
