/*
 * Runs view animations on a test clock and compares the value a view holds with the value the
 * screen shows. The view takes its final value inside the animate call, while the animator works
 * out the shown value from the time passed. Completions run from the queue, so time or due work
 * has to be advanced before a test can see them. Their argument tells whether the animation ran to
 * its end.
 */
#include "platform/screen/Animator.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/View.h"
#include "support/TestEnvironment.h"

namespace platform {
namespace {

struct ViewAnimator : ::testing::Test {
    testing_support::TestEnvironment test;
    Animator& animator = ScreenEnvironment::current().animator();
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 100, 44});
    // Empty until the completion has run, which keeps "not yet called" apart from "called with
    // false".
    std::optional<bool> finished;
    double finishedAt = -1;

    // The callback keeps a pointer to the fixture and notes the clock time at which it runs.
    Animator::Completion record() {
        return [this](bool done) {
            finished = done;
            finishedAt = test.clock().now();
        };
    }
};

TEST_F(ViewAnimator, modelValuesAreFinalAtOnceAndCompletionRunsAfterDelayPlusDuration) {
    animator.animate(
        0.3, 0.4, animationOptionsNone, [&] { view->setAlpha(0); }, record());
    EXPECT_EQ(view->alpha(), 0);
    // The duration is 0.3 and the delay 0.4, so the end is at 0.7; this stops just before it.
    test.queue().advance(0.69);
    EXPECT_FALSE(finished.has_value());
    test.queue().advance(0.01);
    ASSERT_TRUE(finished.has_value());
    EXPECT_TRUE(*finished);
    EXPECT_NEAR(finishedAt, 0.7, 1e-9);
    EXPECT_FALSE(animator.isAnimating(*view));
}

TEST_F(ViewAnimator, theScreenShowsTheOldValueUntilTheDelayHasPassedThenMovesLinearly) {
    animator.animate(0.3, 0.4, animationOptionsNone, [&] { view->setAlpha(0); });
    struct Sample {
        double at;
        double alpha;
    };
    // Movement starts at 0.4. At 0.55 half of the 0.3 has passed, so alpha is 0.5.
    const Sample samples[] = {{0.0, 1.0}, {0.4, 1.0}, {0.55, 0.5}, {0.7, 0.0}};
    double now = 0;
    for (const auto& sample : samples) {
        // advance() takes a step and not a point in time, hence the difference from the last
        // sample.
        test.queue().advance(sample.at - now);
        now = sample.at;
        EXPECT_NEAR(animator.presentationAlpha(*view), sample.alpha, 1e-9) << "at " << sample.at;
    }
}

TEST_F(ViewAnimator, frameChangesAreInterpolated) {
    View::animateWithDuration(0.2, [&] { view->setFrame({0, 0, 140, 44}); });
    test.queue().advance(0.1);
    // Half of the way from width 100 to 140 is 120, while the view itself already holds 140.
    EXPECT_EQ(animator.presentationFrame(*view), (Rect{0, 0, 120, 44}));
    EXPECT_EQ(view->frame(), (Rect{0, 0, 140, 44}));
}

TEST_F(ViewAnimator, aZeroLengthAnimationCompletesOnTheNextTurn) {
    animator.animate(
        0, [&] { view->setAlpha(0.5); }, record());
    // Even with no duration, the completion does not run inside the animate call.
    EXPECT_FALSE(finished.has_value());
    test.queue().runDue();
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST_F(ViewAnimator, anAnimationThatChangesNothingStillCompletesAfterItsDuration) {
    animator.animate(
        0.3, [] {}, record());
    test.queue().advance(0.3);
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST_F(ViewAnimator, removingTheAnimationsOfAViewEndsThemUnfinishedOnTheNextTurn) {
    auto other = std::make_shared<View>();
    std::optional<bool> otherFinished;
    animator.animate(
        0.3, [&] { view->setAlpha(0); }, record());
    animator.animate(
        0.3, [&] { other->setAlpha(0); }, [&](bool done) { otherFinished = done; });
    test.queue().advance(0.1);
    view->removeAllAnimations();
    EXPECT_FALSE(finished.has_value());
    // With the animation gone the screen shows the view's own value, which was set to 0 at the
    // start.
    EXPECT_EQ(animator.presentationAlpha(*view), 0);
    test.queue().runDue();
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_TRUE(animator.isAnimating(*other));
    // Passes the time at which the removed animation would have ended, to show that its completion
    // is not called again with true. The other view's animation runs on to its end.
    test.queue().advance(0.5);
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_EQ(otherFinished, std::optional<bool>(true));
}

TEST_F(ViewAnimator, aNewAnimationStartsFromWhatTheScreenShows) {
    animator.animate(1.0, [&] { view->setAlpha(0); });
    test.queue().advance(0.5);
    // The view already holds 0, but the screen shows 0.5, and that is the start value. Half way
    // from 0.5 to 1 is 0.75.
    animator.animate(1.0, [&] { view->setAlpha(1); });
    EXPECT_NEAR(animator.presentationAlpha(*view), 0.5, 1e-9);
    test.queue().advance(0.5);
    EXPECT_NEAR(animator.presentationAlpha(*view), 0.75, 1e-9);
}

TEST_F(ViewAnimator, aCompletionMayStartTheNextAnimation) {
    animator.animate(
        0.2,
        [&] {
            view->setFrame({0, 0, 140, 44});
        },
        [&](bool) {
            animator.animate(
                0.3, [&] { view->setAlpha(0); }, record());
        });
    // A single step covers both animations: the second starts at 0.2, when the first completes,
    // and ends at 0.2 + 0.3 = 0.5.
    test.queue().advance(0.5);
    EXPECT_EQ(finished, std::optional<bool>(true));
    EXPECT_NEAR(finishedAt, 0.5, 1e-9);
}

TEST_F(ViewAnimator, aViewDestroyedDuringItsAnimationStillCompletes) {
    animator.animate(
        0.2, [&] { view->setAlpha(0); }, record());
    // Drops the fixture's reference to the view while the animation is running; the completion
    // still reports true.
    view.reset();
    test.queue().advance(0.2);
    EXPECT_EQ(finished, std::optional<bool>(true));
}

}  // namespace
}  // namespace platform
