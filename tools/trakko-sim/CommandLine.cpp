/*
 * Turns the argument list into options, an error line or a request for help. The loop in
 * parseCommandLine and the Parser share one position: an option that takes a value moves it on by
 * one, and the loop then steps past that value. Parsing stops at the first error, and the options
 * are handed out only when the whole list was accepted.
 */
#include "CommandLine.h"

#include <functional>
#include <map>

namespace sim {
namespace {

// Refers to the caller's list without copying it, so it must not outlive that list. When a method
// returns false, error holds the message.
struct Parser {
    const std::vector<std::string>& arguments;
    std::size_t at = 0;
    SimOptions options;
    std::string error;

    std::optional<std::string> value(const std::string& option) {
        if (at + 1 >= arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // Leaves the position on the value. For "--model X run.txt" it goes from 0 to 1, and the
        // loop's own increment then makes 2, the script. The value is taken as it stands, even
        // when it starts with "--".
        return arguments[++at];
    }

    // Looks the value up among the exact spellings in choices; target keeps its old value when the
    // lookup fails.
    template <class T>
    bool choose(const std::string& option, const std::map<std::string, T>& choices, T& target) {
        const auto given = value(option);
        if (!given) return false;
        const auto found = choices.find(*given);
        if (found == choices.end()) {
            error = option + ": unknown value \"" + *given + "\"";
            return false;
        }
        target = found->second;
        return true;
    }

    bool path(const std::string& option, std::optional<std::filesystem::path>& target) {
        const auto given = value(option);
        if (given) target = *given;
        return given.has_value();
    }

    // NAME=VALUE, a variable that "${NAME}" in the script stands for (before the build settings).
    bool definition(const std::string& option) {
        const auto given = value(option);
        if (!given) return false;
        const auto equals = given->find('=');
        // The first "=" splits, so "A=b=c" defines A as "b=c", and "A=" defines it as empty. "=b"
        // has no name and is refused. A repeated name keeps the last value.
        if (equals == 0 || equals == std::string::npos) {
            error = option + ": \"" + *given + "\" is not NAME=VALUE";
            return false;
        }
        options.definitions[given->substr(0, equals)] = given->substr(equals + 1);
        return true;
    }

    bool option(const std::string& name) {
        // The assignment yields true, so a flag is set and reported as accepted in one step.
        if (name == "--sandbox") return options.sandbox = true;
        if (name == "--check") return options.check = true;
        if (name == "--verbose") return options.verbose = true;
        if (name == "--test-environment") return options.testEnvironment = true;
        if (name == "--settings") return path(name, options.settingsFile);
        if (name == "--state-dir") return path(name, options.stateDir);
        if (name == "--contacts") return path(name, options.contacts);
        if (name == "--brand") return choose(name, std::map<std::string, Brand>{{"main", Brand::main}, {"sister", Brand::sister}}, options.brand);
        if (name == "--device") {
            return choose(name, std::map<std::string, DeviceKind>{{"phone", DeviceKind::phone}, {"tablet", DeviceKind::tablet}},
                          options.device);
        }
        if (name == "--model") {
            const auto given = value(name);
            if (given) options.model = *given;
            return given.has_value();
        }
        if (name == "--define") return definition(name);
        if (name == "--resources") {
            // path() fills an optional but resourcesDir is a plain path, hence the local; the
            // default stays in place on failure.
            std::optional<std::filesystem::path> directory;
            if (!path(name, directory)) return false;
            options.resourcesDir = *directory;
            return true;
        }
        error = "unknown option " + name;
        return false;
    }
};

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& defaultResourcesDir) {
    Parser parser{arguments};
    parser.options.resourcesDir = defaultResourcesDir;
    for (; parser.at < arguments.size(); ++parser.at) {
        const std::string& argument = arguments[parser.at];
        // Help ends parsing at once, whatever follows, but an error earlier in the list is
        // reported first.
        if (argument == "--help" || argument == "-h") return {std::nullopt, {}, true};
        if (argument.starts_with("--")) {
            if (!parser.option(argument)) return {std::nullopt, parser.error, false};
        } else if (parser.options.script) {
            return {std::nullopt, "only one script may be given", false};
        } else {
            parser.options.script = argument;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (parser.options.sandbox && parser.options.settingsFile) {
        return {std::nullopt, "--sandbox and --settings exclude each other", false};
    }
    return {std::move(parser.options), {}, false};
}

const char* usageText() {
    return "usage: trakko-sim [--sandbox | --settings FILE] [--brand main|sister] [--device phone|tablet]\n"
           "                  [--model ID] [--state-dir DIR] [--contacts FILE] [--resources DIR] [--define NAME=VALUE]...\n"
           "                  [--check] [--verbose] [--test-environment] [SCRIPT]\n"
           "Runs the application on the headless back end, reading commands from SCRIPT or standard input.\n";
}

}  // namespace sim
