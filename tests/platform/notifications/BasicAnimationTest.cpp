/*
 * Compares the value an animation shows at a given time with a table of expected results, for a
 * reversing pulse and for a delayed shrink that holds its end value. An empty optional means that
 * the animation shows nothing at that time.
 */
#include "platform/screen/BasicAnimation.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

using platform::BasicAnimation;

// A full cycle takes 4.4: 2.2 up and 2.2 back. At 13.3 it is 1.1 into the way back, so the value
// is 1.2 - 0.2 * 1.1 / 2.2 = 1.1.
BasicAnimation pulse() {
    BasicAnimation a;
    a.fromValue = 1;
    a.toValue = 1.2;
    a.duration = 2.2;
    a.beginTime = 10;
    a.repeatCount = 9999;
    a.autoreverses = true;
    return a;
}

BasicAnimation shrink() {
    BasicAnimation a;
    a.fromValue = 1;
    a.toValue = 0.8;
    a.duration = 0.4;
    a.beginTime = 12.4;
    a.fillForwards = true;
    a.removedOnCompletion = false;
    return a;
}

struct Case {
    const char* what;
    BasicAnimation animation;
    double time;
    std::optional<double> shown;
};

TEST(BasicAnimationTest, valuesOverTime) {
    const Case cases[] = {
        {"pulse before it begins", pulse(), 9.9, std::nullopt},
        {"pulse at the start", pulse(), 10, 1.0},
        {"pulse at its peak", pulse(), 12.2, 1.2},
        {"pulse half way back", pulse(), 13.3, 1.1},
        {"pulse in the tenth cycle", pulse(), 10 + 9 * 4.4 + 1.1, 1.1},
        {"shrink during its delay", shrink(), 12.3, std::nullopt},
        {"shrink half way", shrink(), 12.6, 0.9},
        {"shrink held at its end", shrink(), 100, 0.8},
    };
    for (const Case& c : cases) {
        const auto shown = c.animation.valueAt(c.time);
        // A mismatch ends the test here, so *c.shown below is read only when it holds a value.
        ASSERT_EQ(shown.has_value(), c.shown.has_value()) << c.what;
        if (shown) {
            EXPECT_NEAR(*shown, *c.shown, 1e-9) << c.what;
        }
    }
    BasicAnimation once = shrink();
    once.fillForwards = false;
    once.removedOnCompletion = true;
    EXPECT_FALSE(once.valueAt(12.8).has_value()) << "a removed animation shows nothing after its end";
}

}  // namespace
