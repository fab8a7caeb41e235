#include "gtk/app/TrakkoOptions.h"

namespace trakko {

ParsedTrakkoOptions parseTrakkoOptions(const std::vector<std::string>& arguments,
                                       const std::filesystem::path& defaultResourcesDir) {
    ParsedTrakkoOptions parsed;
    std::vector<std::string> rest;
    std::optional<std::string> script;
    std::optional<std::filesystem::path> cameraImage;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const bool isScript = arguments[i] == "--script";
        if (!isScript && arguments[i] != "--camera-image") {
            rest.push_back(arguments[i]);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = isScript ? "--script needs a file (or - for standard input)" : "--camera-image needs a file";
            return parsed;
        }
        if (isScript) {
            script = arguments[++i];
        } else {
            cameraImage = arguments[++i];
        }
    }
    const sim::ParsedCommandLine common = sim::parseCommandLine(rest, defaultResourcesDir);
    parsed.help = common.help;
    if (!common.options) {
        parsed.error = common.error;
        return parsed;
    }
    if (common.options->script) {
        parsed.error = "unexpected argument " + common.options->script->string() + " (scripts are given with --script)";
        return parsed;
    }
    parsed.options = TrakkoOptions{*common.options, script, cameraImage};
    return parsed;
}

const char* trakkoUsage() {
    return "usage: trakko [--sandbox] [--settings FILE] [--brand main|sister] [--device phone|tablet]\n"
           "              [--model ID] [--state-dir DIR] [--resources DIR] [--verbose]\n"
           "              [--test-environment] [--camera-image FILE] [--script FILE|- [--check]]\n"
           "Opens the application in a window. With --script it runs trakko-sim's commands against\n"
           "the window (advance waits in real time; screenshot FILE writes a PNG; confirm and\n"
           "relaunch are the console's only) and prints the same dump lines; --check checks the\n"
           "script's \"# expect:\" lines. --camera-image shows the camera a PNG, JPEG or PGM picture\n"
           "instead of the machine's camera.\n";
}

}  // namespace trakko
