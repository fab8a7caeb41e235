/*
 * Checks contrast ratios between pairs of colours and the choice of black or white text on a
 * coloured face. The ratio runs from 1 for equal colours to 21 for black and white, where it is (1
 * + 0.05) / (0 + 0.05).
 */
#include "platform/screen/Color.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;

TEST(Color, contrastRatiosFollowTheRelativeLuminanceOfBothColours) {
    const struct {
        Color a;
        Color b;
        double ratio;
    } cases[] = {
        {Color::black(), Color::white(), 21.0},
        {Color::white(), Color::white(), 1.0},
        {Color::fromRGB255(118, 118, 118), Color::white(), 4.54},  // the lightest grey that passes on white
        {Color::fromRGB255(0, 110, 200), Color::white(), 5.17},
        {Color::fromRGB255(204, 0, 51), Color::white(), 5.81},
        {Color::fromRGB255(255, 204, 0), Color::black(), 13.89},
    };
    for (const auto& c : cases) {
        // Names the colour pair in any failure below, as the table rows have no label of their
        // own.
        SCOPED_TRACE(c.a.description() + " on " + c.b.description());
        EXPECT_NEAR(Color::contrastRatio(c.a, c.b), c.ratio, 0.01);
        // The order of text and background must not change the ratio.
        EXPECT_DOUBLE_EQ(Color::contrastRatio(c.a, c.b), Color::contrastRatio(c.b, c.a));
    }
}

TEST(Color, readableTextIsWhiteOnDarkFacesAndBlackOnLightOnes) {
    EXPECT_EQ(Color::fromRGB255(0, 110, 200).readableTextColor(), Color::white());
    EXPECT_EQ(Color::fromRGB255(204, 0, 51).readableTextColor(), Color::white());
    EXPECT_EQ(Color::fromRGB255(255, 204, 0).readableTextColor(), Color::black());
    EXPECT_EQ(Color::fromRGB255(238, 238, 240).readableTextColor(), Color::black());
}

}  // namespace
