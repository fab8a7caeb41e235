#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class Brand { main, sister };
enum class DeviceKind { phone, tablet };

// What the console was started with.
struct SimOptions {
    bool sandbox = false;                              // --sandbox
    std::optional<std::filesystem::path> settingsFile; // --settings FILE
    Brand brand = Brand::main;                         // --brand main|sister
    DeviceKind device = DeviceKind::phone;             // --device phone|tablet
    std::optional<std::string> model;                  // --model ID
    std::optional<std::filesystem::path> stateDir;     // --state-dir DIR
    std::optional<std::filesystem::path> contacts;     // --contacts FILE: the address book's vCard file
    std::filesystem::path resourcesDir;                // --resources DIR
    bool check = false;                                // --check: verify "# expect:" lines
    bool verbose = false;                              // --verbose: debug log on stderr
    bool testEnvironment = false;                      // --test-environment: a test-environment build
    std::optional<std::filesystem::path> script;       // standard input when none
    std::map<std::string, std::string> definitions;    // --define NAME=VALUE: script variables
};

// The options, or the one-line reason they are not usable.
struct ParsedCommandLine {
    std::optional<SimOptions> options;
    std::string error;
    bool help = false;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& defaultResourcesDir);

const char* usageText();

}  // namespace sim
