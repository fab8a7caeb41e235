#pragma once

#include <nlohmann/json.hpp>

namespace sim::FrontDump {

// "front": what the front screen shows: "screen", "title", "labels" (visible texts in view
// order), "fields" ("name", "text", "placeholder"), "buttons" (named ones: "name", "title",
// "enabled"), "segments" ("name", "titles", "selected"), "table" (the visible list's sections:
// "header" and "rows", a row {"title", "subtitle"} or, captioned, {"header", "detail"}),
// "map" (see MapDump) and "overlay" (the row texts of an overlay that shows, else null).
// Null before launch.
void addTo(nlohmann::json& dump);

}  // namespace sim::FrontDump
