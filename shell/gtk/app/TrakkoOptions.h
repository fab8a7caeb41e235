#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "platform/location/Location.h"

namespace trakko {

// What `trakko` was started with: the console's options (--sandbox, --settings FILE,
// --brand, --device, --model, --state-dir, --resources, --verbose, --check) and --script FILE
// (or "-" for standard input), which runs the console's commands against the window;
// --camera-image FILE: the camera sees that picture (PNG, JPEG, PGM) instead of the machine's;
// --trace-startup: the milestones of the start on stderr (platform::gtk::StartupTrace).
// --location LAT,LON: the device stays at that position (instead of asking GeoClue).
struct TrakkoOptions {
    sim::SimOptions common;
    std::optional<std::string> script;  // a path, or "-"
    std::optional<std::filesystem::path> cameraImage;
    bool traceStartup = false;
    std::optional<platform::LocationCoordinate2D> location;
};

// "LAT,LON" in degrees (latitude -90..90, longitude -180..180); none when it is not that.
std::optional<platform::LocationCoordinate2D> parseLocationOption(const std::string& text);

struct ParsedTrakkoOptions {
    std::optional<TrakkoOptions> options;
    std::string error;
    bool help = false;
};

ParsedTrakkoOptions parseTrakkoOptions(const std::vector<std::string>& arguments,
                                       const std::filesystem::path& defaultResourcesDir);
const char* trakkoUsage();

}  // namespace trakko
