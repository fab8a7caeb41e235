/*
 * Checks map tiles in two ways: over HTTP for content type, bounds, faults and repeatability, and
 * by painting them directly and reading single pixels. The pixel tests turn a coordinate into a
 * tile and an offset with tileOf, paint that tile and compare what colourAt reads with the colours
 * defined here.
 */
#include <cmath>

#include "SandboxTest.h"
#include "tiles/TilePainter.h"

namespace sandbox_test {
namespace {

using MapTileTest = SandboxTest;

constexpr double pi = 3.14159265358979323846;

struct TilePixel {
    int x, y, px, py;
};

// The tile holding a coordinate at a zoom, and the pixel in it.
TilePixel tileOf(double latitude, double longitude, int zoom) {
    // The Web Mercator world is 256 pixels square at zoom 0 and doubles with each level. At zoom 2
    // it is 1024 wide, so longitude 0 gives gx 512, which is pixel 0 of tile 2. Rows count
    // southward from the top.
    const double world = 256 * std::ldexp(1.0, zoom);
    const double phi = latitude * pi / 180;
    const double gx = (longitude + 180) / 360 * world;
    const double gy = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / pi) / 2 * world;
    return {int(gx / 256), int(gy / 256), int(gx) % 256, int(gy) % 256};
}

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};

Colour colourAt(const sandbox::RgbImage& image, int px, int py) {
    // Pixels are three bytes each, stored row by row: in an image 256 wide, pixel (2, 1) starts at
    // (256 + 2) * 3 = 774.
    const auto* at = &image.pixels[(static_cast<std::size_t>(py) * image.width + px) * 3];
    return {at[0], at[1], at[2]};
}

// The tests compare for exact equality, so these two must change together with the painter's
// colours.
constexpr Colour water{170, 211, 223};
constexpr Colour textColour{60, 60, 64};

TEST_F(MapTileTest, servesDeterministicPngTilesOutsideTheRequestRecord) {
    const auto first = client.http().Get("/tiles/10/542/297.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->get_header_value("Content-Type"), "image/png");
    ASSERT_GT(first->body.size(), 8u);
    EXPECT_EQ(first->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // A second sandbox must produce the same bytes, so a tile may depend on nothing but its
    // address.
    sandbox::CarrierSandbox other;
    SandboxClient otherClient{other};
    const auto again = otherClient.http().Get("/tiles/10/542/297.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, first->body);
    EXPECT_TRUE(carrier.requests("/tiles/10/542/297.png").empty());
}

TEST_F(MapTileTest, tilesOutsideTheTilingAreNotFound) {
    // Zoom 1 has columns and rows 0 and 1, so an index of 2 is just past the edge.
    for (const char* path : {"/tiles/20/0/0.png", "/tiles/1/2/0.png", "/tiles/1/0/2.png", "/tiles/0/0/99999999.png",
                             "/tiles/3/1/1.jpg", "/tiles/a/1/1.png"}) {
        const auto answer = client.http().Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
}

TEST_F(MapTileTest, anArmedFaultReachesTheTiles) {
    sandbox::Fault fault;
    fault.kind = sandbox::Fault::Kind::Status;
    fault.status = 503;
    carrier.addFault("/tiles/*", fault);
    const auto failed = client.http().Get("/tiles/2/2/1.png");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 503);
    // The same tile is served again, as the armed fault is expected to strike only once.
    EXPECT_EQ(client.http().Get("/tiles/2/2/1.png")->status, 200);
}

TEST(MapTilePainterTest, townsLieOnLandAndTheOpenSeaIsWater) {
    const struct {
        double latitude, longitude;
        int zoom;
        bool land;
    } cases[] = {
        {59.9139, 10.7522, 14, true}, {55.6761, 12.5683, 12, true}, {69.6492, 18.9553, 9, true},
        {59.3293, 18.0686, 6, true},  {45.0, -30.0, 6, false},      {72.0, 0.0, 4, false},
    };
    for (const auto& c : cases) {
        const TilePixel at = tileOf(c.latitude, c.longitude, c.zoom);
        const auto image = sandbox::TilePainter::paint(c.zoom, at.x, at.y);
        // Land may show any colour but that of water, while open sea must match it exactly.
        EXPECT_EQ(colourAt(image, at.px, at.py) == water, !c.land) << c.latitude << "," << c.longitude << " z" << c.zoom;
    }
}

TEST(MapTilePainterTest, aTownIsNamedBesideItsDot) {
    const TilePixel at = tileOf(59.9139, 10.7522, 8);
    const auto image = sandbox::TilePainter::paint(8, at.x, at.y);
    int lettering = 0;
    // Searches a strip 9 rows high and 24 pixels wide that starts 7 to the right of the dot. The
    // bounds are cut at the tile's edges so that colourAt stays inside the image.
    for (int py = std::max(0, at.py - 4); py <= std::min(255, at.py + 4); ++py)
        for (int px = at.px + 7; px < std::min(256, at.px + 7 + 24); ++px) lettering += colourAt(image, px, py) == textColour;
    EXPECT_GT(lettering, 10);
    EXPECT_EQ(colourAt(image, at.px, at.py), textColour);
}

}  // namespace
}  // namespace sandbox_test
