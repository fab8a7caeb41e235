/*
 * Turns the argument list into SandboxOptions. parseCommandLine walks the arguments with one
 * index, which applyOption and takeValues move past the values they use. Failures travel back as
 * text in a shared error string, and the first one ends the parse, so a caller gets either a full
 * set of options or none.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace sandbox {
namespace {

// The whole text must be a decimal number: from_chars stops at the first character it can't use,
// so "80a" fails on the end pointer and "" on the error code. "-1" does parse and is turned away
// by the range check.
std::optional<int> portOf(const std::string& text) {
    int port = -1;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), port);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || port < 0 ||
        port > 65535) {
        return std::nullopt;
    }
    return port;
}

// Reads `count` values after option `i`; false when there are fewer.
bool takeValues(const std::vector<std::string>& arguments, std::size_t& i, std::size_t count,
                std::vector<std::string>& values, std::string& error) {
    // The last value sits at i + count, which must be a valid index. With "--tls CERT" alone, i is
    // 0, count is 2 and the size is 2, so the option is refused.
    if (i + count >= arguments.size()) {
        error = arguments[i] + " needs " + std::to_string(count) + " value(s)";
        return false;
    }
    values.assign(arguments.begin() + static_cast<long>(i) + 1,
                  arguments.begin() + static_cast<long>(i + count) + 1);
    // Leaves the index on the last value taken, not after it, because the loop in parseCommandLine
    // adds the final step.
    i += count;
    return true;
}

bool applyOption(SandboxOptions& options, const std::vector<std::string>& arguments, std::size_t& i,
                 std::string& error) {
    // Bound to the element rather than to the index, so it still names the option after takeValues
    // has moved i.
    const std::string& option = arguments[i];
    static const std::array<const char*, 6> kOptions{"--port", "--tls",       "--seed-file",
                                                     "--site", "--resources", "--basic-auth"};
    if (std::find(kOptions.begin(), kOptions.end(), option) == kOptions.end()) {
        error = "unknown option " + option;
        return false;
    }
    std::vector<std::string> values;
    const std::size_t count = option == "--tls" ? 2 : 1;
    if (!takeValues(arguments, i, count, values, error)) return false;
    if (option == "--port") {
        const auto port = portOf(values[0]);
        if (!port) error = "--port takes 0 to 65535";
        // The 0 for a bad port never reaches a caller, since the error set above makes
        // parseCommandLine discard the options.
        options.port = port.value_or(0);
    } else if (option == "--tls") {
        options.tls = TlsFiles{values[0], values[1]};
    } else if (option == "--seed-file") {
        options.seedFile = values[0];
    } else if (option == "--site") {
        options.siteDir = values[0];
    } else if (option == "--resources") {
        options.resourcesDir = values[0];
    } else if (option == "--basic-auth") {
        // Only the first colon separates, so a password may hold more of them: "a:b:c" gives the
        // user "a" and the password "b:c".
        const auto colon = values[0].find(':');
        if (colon == std::string::npos) error = "--basic-auth takes USER:PASSWORD";
        options.testCredential = {values[0].substr(0, colon),
                                  colon == std::string::npos ? "" : values[0].substr(colon + 1)};
    }
    // Success is judged by the error text alone, so the string has to be empty when parsing
    // starts.
    return error.empty();
}

}  // namespace

std::optional<SandboxOptions> parseCommandLine(const std::vector<std::string>& arguments,
                                               std::string& error) {
    SandboxOptions options;
    // SandboxOptions itself starts with port 0, any free port; the program replaces that before
    // reading the options so that "--port 0" can still ask for it.
    options.port = kDefaultPort;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!applyOption(options, arguments, i, error)) return std::nullopt;
    }
    return options;
}

std::string usage() {
    return "usage: carrier-sandbox [options]\n"
           "  --port N              listen on 127.0.0.1:N (0: any free port; default 48080)\n"
           "  --tls CERT KEY        serve HTTPS with these PEM files\n"
           "  --seed-file FILE      start with this data set instead of the demo data\n"
           "  --site DIR            the hosted pages (default: the source tree's sandbox/site)\n"
           "  --resources DIR       where oauth-clients.json is (default: resources/)\n"
           "  --basic-auth USER:PW  the test environment's credential for /hjemlevering, /toll\n";
}

}  // namespace sandbox
