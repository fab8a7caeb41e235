/*
 * Converts between coordinates and map points and does the rectangle arithmetic for framing a map.
 * Points from mapPointForCoordinate can be gathered into one rectangle with mapRectUnion, starting
 * from the null rectangle, and mapRectThatFits then widens it to a view's shape. The functions
 * keep no state and pass a null rectangle through unharmed.
 */
#include "platform/map/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr double pi = 3.14159265358979323846;
// Web Mercator's latitude limit, where the square world ends.
constexpr double latitudeLimit = 85.0511287798066;

}  // namespace

MapRect MapRect::null() {
    const double infinity = std::numeric_limits<double>::infinity();
    return {{infinity, infinity}, {0, 0}};
}

bool MapRect::isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }

MapPoint mapPointForCoordinate(const LocationCoordinate2D& coordinate) {
    // Without the clamp, a latitude near a pole would send the logarithm below towards infinity.
    // At the limit y reaches an edge of the world, and latitude 0 gives exactly half of
    // mapWorldSize.
    const double latitude = std::clamp(coordinate.latitude, -latitudeLimit, latitudeLimit) * pi / 180;
    const double x = (coordinate.longitude + 180) / 360 * mapWorldSize;
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / pi) / 2 * mapWorldSize;
    return {x, y};
}

LocationCoordinate2D coordinateForMapPoint(const MapPoint& point) {
    const double longitude = point.x / mapWorldSize * 360 - 180;
    const double n = pi * (1 - 2 * point.y / mapWorldSize);
    const double latitude = std::atan(std::sinh(n)) * 180 / pi;
    return {latitude, longitude};
}

MapRect mapRectUnion(const MapRect& a, const MapRect& b) {
    // The early returns matter: the infinite origin would otherwise make right and bottom infinite
    // too.
    if (a.isNull()) return b;
    if (b.isNull()) return a;
    const double left = std::min(a.origin.x, b.origin.x);
    const double top = std::min(a.origin.y, b.origin.y);
    const double right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{left, top}, {right - left, bottom - top}};
}

MapRect mapRectThatFits(const MapRect& rect, const MapEdgePadding& padding, double viewWidth, double viewHeight) {
    const double innerWidth = viewWidth - padding.left - padding.right;
    const double innerHeight = viewHeight - padding.top - padding.bottom;
    if (rect.isNull() || innerWidth <= 0 || innerHeight <= 0) return rect;
    // Map points per screen point: the rectangle's tighter dimension decides.
    const double scale = std::max(rect.size.width / innerWidth, rect.size.height / innerHeight);
    // A rectangle of zero width and height gives no scale. One zero side is fine, since the other
    // decides.
    if (scale <= 0) return rect;
    const MapPoint center = rect.center();
    // The padded area is centred on the rectangle; the view's other edges follow the scale.
    const double left = center.x - (innerWidth / 2 + padding.left) * scale;
    const double top = center.y - (innerHeight / 2 + padding.top) * scale;
    // A 600 by 230 rectangle in a 320 by 480 view with 10 of padding all round has scales 2 and
    // 0.5. The larger wins, so 640 by 960 map points are shown.
    return {{left, top}, {viewWidth * scale, viewHeight * scale}};
}

}  // namespace platform
