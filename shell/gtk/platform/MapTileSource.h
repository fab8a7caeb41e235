#pragma once

#include <functional>
#include <string>

#include <shumate/shumate.h>

namespace platform::gtk {

// The raster tiles of a map: fetched over HTTP from a z/x/y address template
// ("https://host/{z}/{x}/{y}.png") with libsoup, kept in memory only. The first tile that
// fails (a transport error or an answer other than 200) after a good one, or after the start,
// is told to the failure observer with the reason; cancelled loads are not failures.
namespace MapTileSource {

using FailureObserver = std::function<void(const std::string& reason)>;

// The tile's address: the template with {z}, {x} and {y} filled in.
std::string tileAddress(const std::string& addressTemplate, int x, int y, int zoom);
// A new reference to the map source; the observer is kept as long as the source lives.
ShumateMapSource* create(const std::string& addressTemplate, FailureObserver observer);

}  // namespace MapTileSource
}  // namespace platform::gtk
