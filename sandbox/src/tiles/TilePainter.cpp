/*
 * Paints one 256-pixel map tile in layers: ground and streets, then roads, then town dots and
 * names, each layer overwriting what lies below. Canvas carries the pixels and the tile's place in
 * the whole world's pixel grid, and converts between coordinates and tile pixels for the painters.
 * They work in world positions and let the canvas drop what falls outside, so a road or name
 * crossing a tile border is continued by the neighbouring tile. Nothing random goes in, which
 * keeps tiles repeatable.
 */
#include "tiles/TilePainter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/Towns.h"
#include "tiles/BitmapFont.h"

namespace sandbox {
namespace {

constexpr double pi = 3.14159265358979323846;
// The land score falls from 1 at a town to 0 at this distance.
constexpr double landRadiusKm = 140;
constexpr double builtUpKm = 4;
constexpr double streetsKm = 3;
constexpr double streetSpacingMetres = 220;
constexpr double roadReachKm = 330;
constexpr std::size_t roadsPerTown = 3;

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb water{170, 211, 223};
constexpr Rgb land{242, 239, 233};
constexpr Rgb builtUp{226, 221, 214};
constexpr Rgb street{255, 255, 255};
constexpr Rgb road{247, 213, 160};
constexpr Rgb roadCasing{214, 170, 110};
constexpr Rgb text{60, 60, 64};
constexpr Rgb halo{255, 255, 255};

// Global pixel coordinates at a zoom level.
struct Pixel {
    double x, y;
};

// Web Mercator, with y growing southwards. The clamp is the latitude where the map becomes square,
// and it keeps the logarithm finite at the poles. With worldPixels 256, latitude 0 and longitude 0
// land on (128, 128).
Pixel project(double latitude, double longitude, double worldPixels) {
    const double phi = std::clamp(latitude, -85.05112878, 85.05112878) * pi / 180;
    return {(longitude + 180) / 360 * worldPixels, (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / pi) / 2 * worldPixels};
}

// The inverse of project for y: half of worldPixels gives sinh(0), so latitude 0.
double latitudeAt(double y, double worldPixels) { return std::atan(std::sinh(pi * (1 - 2 * y / worldPixels))) * 180 / pi; }

// Ripples of a few sizes: coasts with bays and islands at every zoom.
double coastNoise(double latitude, double longitude) {
    // The factors add up to 0.37, so the result stays between -0.37 and 0.37; the land threshold
    // in paintGround relies on that bound.
    return 0.18 * std::sin(latitude * 2.1 + longitude * 1.3) * std::cos(longitude * 1.7 - latitude * 0.8) +
           0.10 * std::sin(latitude * 7.3 + 1.1) * std::sin(longitude * 6.1 + 0.3) +
           0.06 * std::sin(latitude * 23 + longitude * 17) * std::cos(longitude * 29 - latitude * 19) +
           0.03 * std::sin(latitude * 97 + 0.5) * std::sin(longitude * 83 + 1.7);
}

// Distance in km on a local flat approximation, good enough for shading.
double nearKm(double latitude, double longitude, const Town& town) {
    // A degree of longitude shrinks with the cosine of the latitude: 111.32 km at the equator,
    // about 55.7 km at 60 degrees.
    const double dx = (longitude - town.longitude) * std::cos(latitude * pi / 180) * 111.32;
    const double dy = (latitude - town.latitude) * 110.57;
    return std::sqrt(dx * dx + dy * dy);
}

class Canvas {
public:
    // The world is 256 * 2^zoom pixels wide. At zoom 3 that is 2048, and tile x = 5 begins at
    // pixel 1280.
    Canvas(int zoom, int x, int y)
        : image_(TilePainter::tileSize, TilePainter::tileSize), zoom_(zoom), world_(TilePainter::tileSize * std::ldexp(1.0, zoom)),
          left_(x * double(TilePainter::tileSize)), top_(y * double(TilePainter::tileSize)) {}

    // Moves the pixels out, so it must be the last use of the canvas.
    RgbImage take() { return std::move(image_); }
    int zoom() const { return zoom_; }
    double world() const { return world_; }
    // The result may be negative or beyond the tile, for a town that lies outside it.
    Pixel local(double latitude, double longitude) const {
        const Pixel global = project(latitude, longitude, world_);
        return {global.x - left_, global.y - top_};
    }
    // The added half takes the centre of the pixel, not its edge.
    double latitudeOfRow(int row) const { return latitudeAt(top_ + row + 0.5, world_); }
    double longitudeOfColumn(int column) const { return (left_ + column + 0.5) / world_ * 360 - 180; }
    void set(int px, int py, Rgb colour) {
        // Painters rely on this check: dots, halos and labels are drawn without clipping of their
        // own.
        if (px < 0 || py < 0 || px >= TilePainter::tileSize || py >= TilePainter::tileSize) return;
        auto* at = &image_.pixels[(static_cast<std::size_t>(py) * TilePainter::tileSize + px) * 3];
        at[0] = colour.r;
        at[1] = colour.g;
        at[2] = colour.b;
    }

private:
    RgbImage image_;
    int zoom_;
    double world_;
    double left_;
    double top_;
};

// The towns that can reach into the tile: within the land radius of its corners' box.
std::vector<const Town*> townsNear(const Canvas& canvas) {
    const double north = canvas.latitudeOfRow(0) + landRadiusKm / 110;
    const double south = canvas.latitudeOfRow(TilePainter::tileSize - 1) - landRadiusKm / 110;
    const double west = canvas.longitudeOfColumn(0);
    const double east = canvas.longitudeOfColumn(TilePainter::tileSize - 1);
    std::vector<const Town*> near;
    for (const Town& town : towns()) {
        // The reach in degrees widens towards the poles, about 2.5 degrees at latitude 60; the
        // floor of 0.05 keeps the division from blowing up where the cosine nears zero.
        const double reach = landRadiusKm / (111.32 * std::max(0.05, std::cos(town.latitude * pi / 180)));
        if (town.latitude <= north && town.latitude >= south && town.longitude >= west - reach && town.longitude <= east + reach)
            near.push_back(&town);
    }
    return near;
}

void paintGround(Canvas& canvas, const std::vector<const Town*>& near) {
    const double metresPerPixel = 40075016.686 / canvas.world();
    for (int row = 0; row < TilePainter::tileSize; ++row) {
        const double latitude = canvas.latitudeOfRow(row);
        // Streets are 6 m wide, and at least a pixel and a bit.
        const double streetWidth = std::max(6.0, 1.2 * metresPerPixel * std::cos(latitude * pi / 180));
        for (int column = 0; column < TilePainter::tileSize; ++column) {
            const double longitude = canvas.longitudeOfColumn(column);
            // The score far from towns. Even the highest noise gives only -0.35 + 0.37 = 0.02,
            // below the 0.12 threshold, so open sea stays water.
            double score = -0.35;
            double nearest = 1e9;
            const Town* closest = nullptr;
            for (const Town* town : near) {
                const double km = nearKm(latitude, longitude, *town);
                score = std::max(score, 1 - km / landRadiusKm);
                if (km < nearest) {
                    nearest = km;
                    closest = town;
                }
            }
            // At a town the score is 1, and the lowest noise still leaves 0.63, so every town
            // stands on land. The coast forms farther out, where score and noise balance around
            // 0.12.
            Rgb colour = score + coastNoise(latitude, longitude) > 0.12 ? land : water;
            // Within 4 km the score is at least 0.97, so neither built-up ground nor the streets
            // below can end up over water.
            if (closest && canvas.zoom() >= 9 && nearest < builtUpKm && colour.r == land.r) colour = builtUp;
            if (closest && canvas.zoom() >= 12 && nearest < streetsKm) {
                const double east = (longitude - closest->longitude) * std::cos(latitude * pi / 180) * 111320;
                const double north = (latitude - closest->latitude) * 110570;
                // Street lines are centred on multiples of 220 m from the town. Adding half the
                // width catches both sides of a line: with 6 m streets, 218 m gives 221 mod 220 =
                // 1 and is street, while 110 m gives 113 and is not.
                const auto onLine = [&](double metres) {
                    return std::fmod(std::fabs(metres) + streetWidth / 2, streetSpacingMetres) < streetWidth;
                };
                if (onLine(east) || onLine(north)) colour = street;
            }
            canvas.set(column, row, colour);
        }
    }
}

// Colours each pixel whose centre lies within half the width of the segment. Only the segment's
// bounding box, cut to the tile, is scanned.
void paintSegment(Canvas& canvas, Pixel a, Pixel b, double width, Rgb colour) {
    const int left = static_cast<int>(std::floor(std::min(a.x, b.x) - width));
    const int right = static_cast<int>(std::ceil(std::max(a.x, b.x) + width));
    const int top = static_cast<int>(std::floor(std::min(a.y, b.y) - width));
    const int bottom = static_cast<int>(std::ceil(std::max(a.y, b.y) + width));
    if (right < 0 || bottom < 0 || left >= TilePainter::tileSize || top >= TilePainter::tileSize) return;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The minimum avoids a division by zero when both ends coincide; the segment then becomes a
    // round dot.
    const double length2 = std::max(1e-9, dx * dx + dy * dy);
    for (int py = std::max(0, top); py <= std::min(TilePainter::tileSize - 1, bottom); ++py) {
        for (int px = std::max(0, left); px <= std::min(TilePainter::tileSize - 1, right); ++px) {
            // Position of the closest point along the segment, 0 at a and 1 at b. Clamping it
            // gives the line round ends.
            const double t = std::clamp(((px + 0.5 - a.x) * dx + (py + 0.5 - a.y) * dy) / length2, 0.0, 1.0);
            const double ex = a.x + t * dx - (px + 0.5);
            const double ey = a.y + t * dy - (py + 0.5);
            if (ex * ex + ey * ey <= width * width / 4) canvas.set(px, py, colour);
        }
    }
}

// Roads join every town to its nearest neighbours within reach.
std::vector<std::pair<std::size_t, std::size_t>> roadNetwork() {
    const auto all = towns();
    std::vector<std::pair<std::size_t, std::size_t>> roads;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::vector<std::pair<double, std::size_t>> byDistance;
        for (std::size_t j = 0; j < all.size(); ++j) {
            const double km = distanceKm(all[i].latitude, all[i].longitude, all[j].latitude, all[j].longitude);
            if (j != i && km <= roadReachKm) byDistance.emplace_back(km, j);
        }
        // Pairs sort by distance and then by index, so equal distances still give a fixed order.
        std::sort(byDistance.begin(), byDistance.end());
        for (std::size_t k = 0; k < std::min<std::size_t>(roadsPerTown, byDistance.size()); ++k) {
            // The smaller index goes first, so towns 2 and 5 choosing each other yield one road
            // (2, 5). A town can have more than three roads, since others may choose it too.
            const std::pair<std::size_t, std::size_t> road{std::min(i, byDistance[k].second), std::max(i, byDistance[k].second)};
            if (std::find(roads.begin(), roads.end(), road) == roads.end()) roads.push_back(road);
        }
    }
    return roads;
}

void paintRoads(Canvas& canvas) {
    if (canvas.zoom() < 5) return;
    // Built on first use and kept for later tiles. It stores indices into towns(), so that table
    // must keep its order.
    static const auto network = roadNetwork();
    const double width = canvas.zoom() < 8 ? 1.6 : canvas.zoom() < 12 ? 3.5 : 7;
    const auto all = towns();
    // All casings are painted before any road surface; otherwise the casing of a later road would
    // cut across an earlier one where they meet. The extra 2 pixels of width show as a 1-pixel
    // edge on each side.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [i, j] : network) {
            const Pixel a = canvas.local(all[i].latitude, all[i].longitude);
            const Pixel b = canvas.local(all[j].latitude, all[j].longitude);
            paintSegment(canvas, a, b, pass == 0 ? width + 2 : width, pass == 0 ? roadCasing : road);
        }
    }
}

void paintTowns(Canvas& canvas) {
    if (canvas.zoom() < 3) return;
    const int scale = canvas.zoom() >= 9 ? 2 : 1;
    for (const Town& town : towns()) {
        // Below zoom 6 only towns with at least 16 pickup points are shown.
        if (canvas.zoom() < 6 && town.pickupPoints < 16) continue;
        const Pixel at = canvas.local(town.latitude, town.longitude);
        const int labelWidth = BitmapFont::width(town.name, scale);
        // The label runs to the right of the dot, so a town left of the tile still counts while
        // its name may reach in.
        if (at.x < -labelWidth - 16 || at.x > TilePainter::tileSize + 16 || at.y < -24 || at.y > TilePainter::tileSize + 24) continue;
        const int cx = static_cast<int>(std::floor(at.x));
        const int cy = static_cast<int>(std::floor(at.y));
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                // Squared distance from the centre: up to 6 is the dark core, up to 16 the light
                // ring around it.
                const int r2 = dx * dx + dy * dy;
                if (r2 <= 16) canvas.set(cx + dx, cy + dy, r2 <= 6 ? text : halo);
            }
        const int x = cx + 7;
        const int y = cy - BitmapFont::glyphHeight * scale / 2;
        // Nine copies shifted by up to a pixel form the outline, and must come before the text or
        // they would cover it.
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                BitmapFont::draw(town.name, x + ox, y + oy, scale, [&](int px, int py) { canvas.set(px, py, halo); });
        BitmapFont::draw(town.name, x, y, scale, [&](int px, int py) { canvas.set(px, py, text); });
    }
}

}  // namespace

bool TilePainter::exists(int zoom, int x, int y) {
    // Tested before the shift below, which is undefined for a negative count. At zoom 19 a side
    // has 524288 tiles.
    if (zoom < 0 || zoom > maximumZoom) return false;
    const long side = 1L << zoom;
    return x >= 0 && y >= 0 && x < side && y < side;
}

// Does not check its arguments; exists tells whether a tile is within the tiling.
RgbImage TilePainter::paint(int zoom, int x, int y) {
    Canvas canvas(zoom, x, y);
    paintGround(canvas, townsNear(canvas));
    paintRoads(canvas);
    paintTowns(canvas);
    return canvas.take();
}

}  // namespace sandbox
