/*
 * Checks the map's pure geometry: projecting coordinates to a square world and back, joining
 * rectangles, and widening a rectangle to fit a padded view. Expected values are written as the
 * arithmetic that produces them, and comparisons allow small tolerances because the results are
 * floating point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/map/MapGeometry.h"

namespace platform {
namespace {

// The x axis grows eastwards from longitude -180 and the y axis southwards, so the northern edge
// has y 0 and the equator lies at half the world size.
TEST(MapGeometry, webMercatorSpansAWorldOf2To28Points) {
    const struct {
        LocationCoordinate2D coordinate;
        MapPoint point;
    } cases[] = {
        {{0, 0}, {mapWorldSize / 2, mapWorldSize / 2}},
        {{0, -180}, {0, mapWorldSize / 2}},
        {{85.0511287798066, 180}, {mapWorldSize, 0}},
        {{-89.9, 0}, {mapWorldSize / 2, mapWorldSize}},  // clamped to the projection's edge
    };
    for (const auto& c : cases) {
        const MapPoint point = mapPointForCoordinate(c.coordinate);
        EXPECT_NEAR(point.x, c.point.x, 1) << c.coordinate.latitude;
        EXPECT_NEAR(point.y, c.point.y, 1) << c.coordinate.latitude;
    }
    const LocationCoordinate2D oslo{59.913868, 10.752245};
    const LocationCoordinate2D back = coordinateForMapPoint(mapPointForCoordinate(oslo));
    EXPECT_NEAR(back.latitude, oslo.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, oslo.longitude, 1e-9);
}

TEST(MapGeometry, unionsStartFromTheNullRectangle) {
    const MapRect a{{10, 20}, {100.1, 100.1}};
    EXPECT_TRUE(MapRect::null().isNull());
    EXPECT_EQ(mapRectUnion(MapRect::null(), a), a);
    EXPECT_EQ(mapRectUnion(a, MapRect::null()), a);
    // The first rectangle ends at 110.1 across and 120.1 down, the second at 600.1 and 100.1. The
    // union runs from 10 to 600.1 and from 0 to 120.1, hence 590.1 by 120.1.
    const MapRect both = mapRectUnion(a, {{500, 0}, {100.1, 100.1}});
    EXPECT_DOUBLE_EQ(both.origin.x, 10);
    EXPECT_DOUBLE_EQ(both.origin.y, 0);
    EXPECT_DOUBLE_EQ(both.size.width, 590.1);
    EXPECT_DOUBLE_EQ(both.size.height, 120.1);
}

TEST(MapGeometry, aFittedRectangleKeepsThePaddingInScreenPoints) {
    // The direction needing more map points per screen point sets the scale. In the wide case 375
    // - 270 leaves 105 points for 2000, about 19.05 each, against 500 / 397, about 1.26, down; the
    // view is then centred vertically on 250. Padding of 200 on both sides exceeds a width of 375,
    // so nothing can fit.
    const struct {
        MapRect rect;
        MapEdgePadding padding;
        double width, height;
        MapRect expected;
    } cases[] = {
        // One pin's 100.1 square on a 375 × 559 map with 25 points of padding: 325 points
        // across hold the 100.1 map points, so the view is 375 × 559 points at that scale.
        {{{1000, 2000}, {100.1, 100.1}}, {25, 25, 25, 25}, 375, 559,
         {{1000 - 25 * 100.1 / 325, 2050.05 - 279.5 * 100.1 / 325}, {375 * 100.1 / 325, 559 * 100.1 / 325}}},
        // A wide rectangle: its width decides.
        {{{0, 0}, {2000, 500}}, {135, 135, 135, 135}, 375, 667,
         {{-135 * 2000.0 / 105, 250 - 333.5 * 2000.0 / 105}, {375 * 2000.0 / 105, 667 * 2000.0 / 105}}},
        // No room inside the padding, or nothing to show: unchanged.
        {{{5, 5}, {10, 10}}, {200, 200, 200, 200}, 375, 667, {{5, 5}, {10, 10}}},
        {MapRect::null(), {25, 25, 25, 25}, 375, 667, MapRect::null()},
    };
    for (const auto& c : cases) {
        const MapRect fitted = mapRectThatFits(c.rect, c.padding, c.width, c.height);
        // Null is recognised through isNull(), so the test does not depend on which coordinates
        // represent it.
        if (c.expected.isNull()) {
            EXPECT_TRUE(fitted.isNull());
            continue;
        }
        EXPECT_NEAR(fitted.origin.x, c.expected.origin.x, 1e-6);
        EXPECT_NEAR(fitted.origin.y, c.expected.origin.y, 1e-6);
        EXPECT_NEAR(fitted.size.width, c.expected.size.width, 1e-6);
        EXPECT_NEAR(fitted.size.height, c.expected.size.height, 1e-6);
    }
}

}  // namespace
}  // namespace platform
