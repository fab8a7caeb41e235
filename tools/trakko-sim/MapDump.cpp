/*
 * Finds the visible map of a screen and describes it as JSON. describe() builds its pin list from
 * pins(), the same function that callers use to turn an index back into an annotation, so any
 * change to its order or filter moves both together.
 */
#include "MapDump.h"

#include <algorithm>
#include <cmath>

#include "NamedViews.h"
#include "platform/map/MapView.h"
#include "platform/screen/ViewController.h"

namespace sim::MapDump {
namespace {

using nlohmann::json;

// Map points to a thousandth, so that dumps read alike across compilers.
double rounded(double value) { return std::round(value * 1000) / 1000; }

}  // namespace

std::shared_ptr<platform::MapView> visibleMapIn(platform::ViewController& screen) {
    std::shared_ptr<platform::MapView> found;
    NamedViews::forEachVisible(screen.viewIfLoaded(), [&found](const std::shared_ptr<platform::View>& view) {
        // Returning false only keeps the walk out of this view's subviews; siblings are still
        // visited. The test on found is what stops a later view from replacing the first map.
        if (!found) found = std::dynamic_pointer_cast<platform::MapView>(view);
        return !found;
    });
    return found;
}

std::vector<std::shared_ptr<platform::MapAnnotation>> pins(const platform::MapView& map) {
    std::vector<std::shared_ptr<platform::MapAnnotation>> result;
    for (const auto& annotation : map.annotations()) {
        // The user location is told apart by its type, so it never counts as a pin.
        if (!std::dynamic_pointer_cast<platform::UserLocationAnnotation>(annotation)) result.push_back(annotation);
    }
    return result;
}

json describe(const platform::MapView& map) {
    const auto selected = map.selectedAnnotations();
    json list = json::array();
    for (const auto& annotation : pins(map)) {
        const auto coordinate = annotation->coordinate();
        list.push_back({{"title", annotation->title()},
                        {"latitude", coordinate.latitude},
                        {"longitude", coordinate.longitude},
                        {"selected", std::find(selected.begin(), selected.end(), annotation) != selected.end()}});
    }
    const auto user = map.userLocation();
    const platform::MapRect visible = map.visibleMapRect();
    return {{"pins", std::move(list)},
            {"userLocation", user ? json{{"latitude", user->coordinate().latitude}, {"longitude", user->coordinate().longitude}} : json(nullptr)},
            {"visibleRect",
             {{"x", rounded(visible.origin.x)}, {"y", rounded(visible.origin.y)}, {"width", rounded(visible.size.width)}, {"height", rounded(visible.size.height)}}}};
}

}  // namespace sim::MapDump
