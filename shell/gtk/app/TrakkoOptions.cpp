/*
 * Splits the arguments in two: the options of the window program are taken out here with their
 * values, and the rest go on in their old order to the console's parser, whose result becomes the
 * common part. The first problem ends the parse with an error text and no options, so a caller
 * tests options rather than error. When an option with a value is given twice, the last one
 * counts.
 */
#include "gtk/app/TrakkoOptions.h"

#include <charconv>
#include <cmath>

namespace trakko {
namespace {

// from_chars reads a decimal point whatever the locale and skips no leading space. The end check
// refuses text after the number, so "59.9N" fails at the N. "nan" parses as a number and compares
// false with the limit, hence the separate test for finite values.
std::optional<double> degreesIn(std::string_view text, double limit) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || std::fabs(value) > limit) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<platform::LocationCoordinate2D> parseLocationOption(const std::string& text) {
    // Splits at the first comma. A second one stays in the longitude's text and is refused there:
    // "59,9,10" gives latitude 59 and the text "9,10", which stops at its comma. An empty half
    // holds no number and fails as well.
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::string_view all(text);
    const auto latitude = degreesIn(all.substr(0, comma), 90);
    const auto longitude = degreesIn(all.substr(comma + 1), 180);
    if (!latitude || !longitude) return std::nullopt;
    return platform::LocationCoordinate2D{*latitude, *longitude};
}

ParsedTrakkoOptions parseTrakkoOptions(const std::vector<std::string>& arguments,
                                       const std::filesystem::path& defaultResourcesDir) {
    ParsedTrakkoOptions parsed;
    std::vector<std::string> rest;
    std::optional<std::string> script;
    std::optional<std::filesystem::path> cameraImage;
    bool traceStartup = false;
    std::optional<platform::LocationCoordinate2D> location;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--trace-startup") {
            traceStartup = true;
            continue;
        }
        const bool isScript = arguments[i] == "--script";
        const bool isLocation = arguments[i] == "--location";
        if (!isScript && !isLocation && arguments[i] != "--camera-image") {
            rest.push_back(arguments[i]);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = isScript     ? "--script needs a file (or - for standard input)"
                           : isLocation ? "--location needs LAT,LON"
                                        : "--camera-image needs a file";
            return parsed;
        }
        if (isScript) {
            script = arguments[++i];
        } else if (isLocation) {
            location = parseLocationOption(arguments[++i]);
            if (!location) {
                // The index already stands on the value here, so the message quotes what was
                // given, not the option.
                parsed.error = "--location needs LAT,LON in degrees (for instance 59.913868,10.752245), not " + arguments[i];
                return parsed;
            }
        } else {
            cameraImage = arguments[++i];
        }
    }
    const sim::ParsedCommandLine common = sim::parseCommandLine(rest, defaultResourcesDir);
    // Copied before the options are tested, so that a request for help survives when the parser
    // gives no options.
    parsed.help = common.help;
    if (!common.options) {
        parsed.error = common.error;
        return parsed;
    }
    // The console's parser takes a bare argument as its script; here that is an error, so a stray
    // word does not start one.
    if (common.options->script) {
        parsed.error = "unexpected argument " + common.options->script->string() + " (scripts are given with --script)";
        return parsed;
    }
    parsed.options = TrakkoOptions{*common.options, script, cameraImage, traceStartup, location};
    return parsed;
}

const char* trakkoUsage() {
    return "usage: trakko [--sandbox] [--settings FILE] [--brand main|sister] [--device phone|tablet]\n"
           "              [--model ID] [--state-dir DIR] [--resources DIR] [--verbose]\n"
           "              [--test-environment] [--camera-image FILE] [--location LAT,LON]\n"
           "              [--script FILE|- [--check]] [--trace-startup]\n"
           "Opens the application in a window. With --script it runs trakko-sim's commands against\n"
           "the window (advance waits in real time; screenshot FILE writes a PNG; confirm and\n"
           "relaunch are the console's only) and prints the same dump lines; --check checks the\n"
           "script's \"# expect:\" lines. --camera-image shows the camera a PNG, JPEG or PGM picture\n"
           "instead of the machine's camera. --location keeps the device at that position (degrees) instead\n"
           "of asking GeoClue. --trace-startup writes one line per milestone of the start to stderr:\n"
           "\"startup <ms> ms <milestone>\", counted from the process's start.\n";
}

}  // namespace trakko
