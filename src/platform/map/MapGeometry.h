#pragma once

#include "platform/location/Location.h"

namespace platform {

// The map's flat projection: Web Mercator over a world 2^28 map points wide and high, x
// growing east from longitude -180, y growing south from the projection's northern edge.
inline constexpr double mapWorldSize = 268435456.0;

struct MapPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct MapSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const MapSize&, const MapSize&) = default;
};

struct MapRect {
    MapPoint origin;
    MapSize size;
    friend bool operator==(const MapRect&, const MapRect&) = default;

    // The null rectangle: the union's neutral element (origin at infinity).
    static MapRect null();
    bool isNull() const;
    MapPoint center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
};

MapPoint mapPointForCoordinate(const LocationCoordinate2D& coordinate);
LocationCoordinate2D coordinateForMapPoint(const MapPoint& point);
// The smallest rectangle holding both; a null one adds nothing.
MapRect mapRectUnion(const MapRect& a, const MapRect& b);

// Insets in screen points.
struct MapEdgePadding {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// The rectangle a view of that size in points shows when it fits the rectangle inside the
// padding: same centre, the view's aspect ratio, every side of the rectangle at least the
// padding away from the view's edge. A null rectangle, or a view with no room inside the
// padding, gives the rectangle unchanged.
MapRect mapRectThatFits(const MapRect& rect, const MapEdgePadding& padding, double viewWidth, double viewHeight);

}  // namespace platform
