#pragma once

#include "tiles/PngImage.h"

namespace sandbox {

// Draws the map tile z/x/y of the standard 256-pixel Web Mercator tiling, from nothing but the
// town table: land and water from a smooth function that keeps every town on land, roads
// between neighbouring towns, built-up areas and streets around the towns when near, and
// town names. The same tile always comes out the same.
class TilePainter {
public:
    static constexpr int tileSize = 256;
    static constexpr int maximumZoom = 19;

    // False for a tile outside the tiling (zoom 0..maximumZoom, x and y below 2^zoom).
    static bool exists(int zoom, int x, int y);
    static RgbImage paint(int zoom, int x, int y);
};

}  // namespace sandbox
