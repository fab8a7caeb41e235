#pragma once

#include <functional>
#include <string>

#include <shumate/shumate.h>

namespace platform::gtk {

// The raster tiles of a map: a z/x/y address template ("https://host/{z}/{x}/{y}.png") fetched
// by libshumate's tile downloader, watched for failures. The first tile that fails after a
// good one (or after the start) is told to the failure observer with the reason; cancelled
// loads are not failures.
namespace MapTileSource {

using FailureObserver = std::function<void(const std::string& reason)>;

// A new reference to the map source; the observer is kept as long as the source lives.
ShumateMapSource* create(const std::string& addressTemplate, FailureObserver observer);

}  // namespace MapTileSource
}  // namespace platform::gtk
