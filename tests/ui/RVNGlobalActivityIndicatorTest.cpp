/*
 * Drives the shared loading indicator through starts, stops and timeouts on virtual time and
 * checks its text, size, opacity and the locking of the view behind it. The helper at() takes
 * times counted from the start of the test, not steps, so the times within one test must rise.
 * Most thresholds are sampled a little before and a little after, which pins down when a change
 * happens without relying on the exact instant. A finished fade-out is recognised by the missing
 * label, the removed constraints and an unlocked view.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/screen/Animator.h"
#include "platform/screen/LayoutConstraint.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/View.h"
#include "support/TestEnvironment.h"
#include "ui/RVNGlobalActivityIndicator.h"

namespace {

using platform::LayoutConstraint;
using platform::Rect;
using platform::View;

class RVNGlobalActivityIndicatorTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    // Members are initialised in the order they are declared, so the environment already exists
    // when the shared indicator is fetched. Keep env first.
    RVNGlobalActivityIndicator& loader = RVNGlobalActivityIndicator::sharedLoader();
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 320, 480});

    // Lets the given seconds pass from the start (time 0).
    void at(double seconds) { env.queue().advance(seconds - env.clock().now()); }
    std::string text(const char* key) const { return platform::Environment::current().localization().lookup(key); }
    // The placeholder stands in for a missing label, so a comparison fails with a readable message
    // instead of dereferencing null.
    std::string label() const { return loader.isStillLoadingLabel() ? loader.isStillLoadingLabel()->text() : "<none>"; }
    // Asks the animator for the opacity on screen at this moment, which differs from
    // loader.alpha() while a fade is running.
    double shownAlpha() const { return platform::ScreenEnvironment::current().animator().presentationAlpha(loader); }
    // Reads the width from the indicator's own constraints rather than its frame; 0 means that it
    // has no width constraint, as after a finished stop.
    double widthConstraint() const {
        for (const auto& constraint : loader.constraints()) {
            if (constraint->firstAttribute() == LayoutConstraint::Attribute::width) return constraint->constant();
        }
        return 0;
    }
};

TEST_F(RVNGlobalActivityIndicatorTest, theTextsComeFromTheStringTables) {
    for (const char* key : {RVNGlobalActivityIndicator::loadingTextKey, RVNGlobalActivityIndicator::stillLoadingTextKey,
                            RVNGlobalActivityIndicator::timeoutTextKey}) {
        // A text equal to its key would put the raw key on screen.
        EXPECT_NE(text(key), key);
        EXPECT_FALSE(text(key).empty());
    }
}

TEST_F(RVNGlobalActivityIndicatorTest, showsAtOnceCentredInTheViewAsASmallWhiteBox) {
    loader.startLoadingInView(view, 0, false);
    EXPECT_EQ(loader.superview(), view);
    // Centred by halving the space left over: (320 - 100) / 2 = 110 and (480 - 44) / 2 = 218.
    EXPECT_EQ(loader.frame(), (Rect{110, 218, 100, 44}));
    EXPECT_EQ(loader.alpha(), 1);
    EXPECT_EQ(loader.cornerRadius(), 7);
    EXPECT_EQ(loader.backgroundColor(), platform::Color::white());
    EXPECT_FALSE(loader.translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(widthConstraint(), 100);
    ASSERT_TRUE(loader.activityIndicatorView());
    EXPECT_TRUE(loader.activityIndicatorView()->isAnimating());
    EXPECT_EQ(loader.activityIndicatorView()->style(), platform::ActivityIndicatorView::Style::gray);
    EXPECT_EQ(loader.activityIndicatorView()->frame().x(), 10);
    ASSERT_TRUE(loader.isStillLoadingLabel());
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::loadingTextKey));
    EXPECT_EQ(loader.isStillLoadingLabel()->frame().x(), 40);
    EXPECT_EQ(loader.isStillLoadingLabel()->numberOfLines(), 2);
    EXPECT_EQ(loader.isStillLoadingLabel()->fontSize(), 14);
    // Only the constraints held by the parent are counted here; the width constraint belongs to
    // the indicator itself.
    EXPECT_EQ(view->constraints().size(), 2u);
}

TEST_F(RVNGlobalActivityIndicatorTest, aLockedStartStoppedAfterOneSecondLocksUntilTheFadeOutEnds) {
    loader.startLoadingInView(view, 0, true);
    // With no delay the lock comes about 0.3 seconds after the start, so a very short load never
    // blocks the user.
    at(0.29);
    EXPECT_TRUE(view->isUserInteractionEnabled());
    at(0.31);
    EXPECT_FALSE(view->isUserInteractionEnabled());

    at(1);
    loader.stopLoadingAnimated();
    EXPECT_FALSE(loader.hasTimer());
    // The stop at 1 second takes about 0.6 seconds to complete. Until then the view stays locked
    // and the label keeps its text.
    at(1.59);
    EXPECT_FALSE(view->isUserInteractionEnabled());
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::loadingTextKey));
    at(1.61);
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_EQ(loader.alpha(), 0);
    EXPECT_FALSE(loader.isStillLoadingLabel());
    EXPECT_TRUE(view->constraints().empty());
    EXPECT_TRUE(loader.constraints().empty());
    // The fade-out clears the label and the constraints but leaves the transparent indicator in
    // its view.
    EXPECT_EQ(loader.superview(), view);

    // 60 seconds is well past the still-loading and timeout moments, so a timer that survived the
    // stop would have shown itself by now.
    at(60);
    EXPECT_FALSE(loader.isStillLoadingLabel());
    EXPECT_EQ(loader.alpha(), 0);
    EXPECT_TRUE(view->isUserInteractionEnabled());
}

TEST_F(RVNGlobalActivityIndicatorTest, leftAloneItWidensAfterTenSecondsTimesOutAtThirtyTwoAndFadesOut) {
    loader.startLoadingInView(view, 0, true);
    at(9.9);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::loadingTextKey));
    EXPECT_EQ(widthConstraint(), 100);

    // The box widens first and the longer text follows, so just after 10 seconds the new width
    // still goes with the old text.
    at(10.01);
    EXPECT_EQ(widthConstraint(), 140);
    EXPECT_EQ(loader.frame().width(), 140);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::loadingTextKey));
    at(10.21);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::stillLoadingTextKey));

    at(31.9);
    EXPECT_TRUE(loader.activityIndicatorView()->isAnimating());
    at(32.01);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::timeoutTextKey));
    EXPECT_FALSE(loader.activityIndicatorView()->isAnimating());
    // The timeout stops the spinner but not the lock, which lasts until the message has faded out.
    EXPECT_FALSE(view->isUserInteractionEnabled());

    at(35.2);
    EXPECT_EQ(shownAlpha(), 1);
    EXPECT_FALSE(view->isUserInteractionEnabled());
    // Half opacity at 35.45 fits a fade from 35.3 to 35.6, a little over three seconds after the
    // timeout text appeared.
    at(35.45);
    EXPECT_NEAR(shownAlpha(), 0.5, 1e-6);
    at(35.61);
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_EQ(loader.alpha(), 0);
    EXPECT_FALSE(loader.isStillLoadingLabel());
}

// The box is opaque at once, while the later steps move by the 5 seconds of delay: the lock from
// 0.3 to 5.3, the still-loading text from 10 to 15 and the timeout from 32 to 37.
TEST_F(RVNGlobalActivityIndicatorTest, theDelayPostponesOnlyTheLockAndTheTimers) {
    loader.startLoadingInView(view, 5, true);
    EXPECT_EQ(loader.alpha(), 1);
    at(5.29);
    EXPECT_TRUE(view->isUserInteractionEnabled());
    at(5.31);
    EXPECT_FALSE(view->isUserInteractionEnabled());
    at(14.9);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::loadingTextKey));
    at(15.3);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::stillLoadingTextKey));
    at(37.01);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::timeoutTextKey));
}

TEST_F(RVNGlobalActivityIndicatorTest, twoStartsKeepOneIndicatorInTheSecondView) {
    auto second = std::make_shared<View>(Rect{0, 0, 768, 1024});
    loader.startLoadingInView(view, 0, true);
    at(1);
    EXPECT_FALSE(view->isUserInteractionEnabled());
    loader.startLoadingInView(second, 0, true);

    EXPECT_EQ(loader.superview(), second);
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_TRUE(view->constraints().empty());
    // Moving to another view must release the first one straight away, since no later stop would
    // refer to it.
    EXPECT_TRUE(view->isUserInteractionEnabled());
    EXPECT_EQ(second->subviews().size(), 1u);
    EXPECT_EQ(&RVNGlobalActivityIndicator::sharedLoader(), &loader);
    at(2);
    EXPECT_FALSE(second->isUserInteractionEnabled());
    // Centred in the larger view: (768 - 100) / 2 = 334 and (1024 - 44) / 2 = 490.
    EXPECT_EQ(loader.frame(), (Rect{334, 490, 100, 44}));
}

TEST_F(RVNGlobalActivityIndicatorTest, aPendingStillLoadingTimerIsKeptByANewStart) {
    loader.startLoadingInView(view, 0, false);
    at(6);
    loader.startLoadingInView(view, 0, false);
    // A timer restarted at 6 seconds would not fire before 16, so the changed text at 10.21 shows
    // that the first timer went on running.
    at(10.21);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::stillLoadingTextKey));
}

TEST_F(RVNGlobalActivityIndicatorTest, stoppingWhenNothingWasStartedOnlyFadesOutATransparentIndicator) {
    EXPECT_EQ(loader.alpha(), 0);
    loader.stopLoadingAnimated();
    at(1);
    EXPECT_EQ(loader.alpha(), 0);
    EXPECT_FALSE(loader.superview());
    EXPECT_FALSE(loader.isStillLoadingLabel());
}

TEST_F(RVNGlobalActivityIndicatorTest, aStopAlsoCancelsAPendingStartWithoutLock) {
    // The stop at 1 second falls inside the 2-second delay, before the timers of this start are
    // due.
    loader.startLoadingInView(view, 2, false);
    at(1);
    loader.stopLoadingAnimated();
    at(60);
    EXPECT_EQ(loader.alpha(), 0);
    EXPECT_FALSE(loader.hasTimer());
    EXPECT_FALSE(loader.isStillLoadingLabel());
}

TEST_F(RVNGlobalActivityIndicatorTest, aStartDuringTheFadeOutIsNotUndoneByIt) {
    loader.startLoadingInView(view, 0, true);
    at(1);
    loader.stopLoadingAnimated();
    // The first stop would finish at about 1.6 seconds, so this start falls in the middle of its
    // fade-out.
    at(1.4);
    loader.startLoadingInView(view, 0, true);
    // By now the old fade-out would have ended. Had its clean-up still run, the label and
    // constraints would be gone and the view unlocked.
    at(2);
    EXPECT_EQ(loader.alpha(), 1);
    ASSERT_TRUE(loader.isStillLoadingLabel());
    EXPECT_EQ(loader.isStillLoadingLabel()->superview().get(), &loader);
    EXPECT_FALSE(view->isUserInteractionEnabled());
    // Two constraints, not four: the second start must not add to those of the first.
    EXPECT_EQ(view->constraints().size(), 2u);
}

TEST_F(RVNGlobalActivityIndicatorTest, aNewStartAfterAStopShowsTheLoadingTextAgain) {
    loader.startLoadingInView(view, 0, false);
    at(33);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::timeoutTextKey));
    // The timeout's own fade-out is over by about 35.6 seconds, so the next start begins from a
    // hidden indicator that had widened to 140.
    at(40);
    loader.startLoadingInView(view, 0, false);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::loadingTextKey));
    EXPECT_EQ(widthConstraint(), 100);
    at(40.5);
    EXPECT_TRUE(loader.activityIndicatorView()->isAnimating());
    // The still-loading time counts from the new start: 40 + 10, plus a moment for the text to
    // change.
    at(50.3);
    EXPECT_EQ(label(), text(RVNGlobalActivityIndicator::stillLoadingTextKey));
}

}  // namespace

namespace {

// A view that has no size yet when loading starts (a screen not laid out in its window), or
// that the window resizes, keeps the indicator in its middle, at either width.
TEST_F(RVNGlobalActivityIndicatorTest, staysCentredWhenTheViewIsLaidOutOrResizedAfterTheStart) {
    auto unsized = std::make_shared<View>(Rect{0, 0, 0, 0});
    loader.startLoadingInView(unsized, 0, true);
    unsized->setFrame(Rect{0, 0, 375, 667});
    // The frame follows the new size without another start: (375 - 100) / 2 = 137.5 and (667 - 44)
    // / 2 = 311.5.
    EXPECT_EQ(loader.frame(), (Rect{137.5, 311.5, 100, 44}));
    at(10.5);
    // The next check is only meaningful for the wide box, so the test ends here if it has not
    // widened.
    ASSERT_EQ(loader.frame().width(), 140) << "the still-loading box";
    unsized->setFrame(Rect{0, 0, 365, 657});
    // At the wider size the left edge is (365 - 140) / 2 = 112.5 and the top is (657 - 44) / 2 =
    // 306.5.
    EXPECT_EQ(loader.frame(), (Rect{112.5, 306.5, 140, 44}));
}

}  // namespace
