#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class MapAnnotation;
class MapView;
class ViewController;
}  // namespace platform

namespace sim::MapDump {

// The first visible map of the screen; none without one.
std::shared_ptr<platform::MapView> visibleMapIn(platform::ViewController& screen);
// The map's pins in the dump's order: its annotations as added, the user location left out.
std::vector<std::shared_ptr<platform::MapAnnotation>> pins(const platform::MapView& map);
// {"pins": [{"title", "latitude", "longitude", "selected"}], "userLocation": {"latitude",
// "longitude"} or null, "visibleRect": {"x", "y", "width", "height"}}.
nlohmann::json describe(const platform::MapView& map);

}  // namespace sim::MapDump
