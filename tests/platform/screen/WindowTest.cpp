/*
 * Puts screens into windows and checks what the window does for them: turning, swapping the root,
 * and announcing views to a renderer. The window asks the screen in front whether a turn is
 * allowed, and a presented screen takes that role over from the root below it. Replacing the root
 * or destroying the window must also clear the screens' links to it, since the tests keep the
 * screens alive longer than that.
 */
#include "platform/screen/Window.h"

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "platform/screen/RecordingRenderer.h"

namespace platform::screen_test {
namespace {

class WindowScreens : public ScreenModelTest {};

// A screen with a fixed set of allowed orientations that logs both rotation callbacks.
class RotatingScreen : public RecordingScreen {
public:
    RotatingScreen(std::string name, std::shared_ptr<Log> log, unsigned orientations)
        : RecordingScreen(std::move(name), std::move(log)), orientations_(orientations) {}
    unsigned supportedInterfaceOrientations() const override { return orientations_; }
    void willRotateToInterfaceOrientation(InterfaceOrientation, double) override {
        write("willRotate");
    }
    void didRotateFromInterfaceOrientation(InterfaceOrientation) override {
        // The width shows whether the view had its new size when the callback ran: 568 after a
        // turn to landscape, 320 back in portrait.
        write("didRotate " + std::to_string(static_cast<int>(view()->frame().width())));
    }

private:
    unsigned orientations_;
};

TEST_F(WindowScreens, theWindowTurnsWhenTheFrontScreenAllowsIt) {
    auto root = std::make_shared<RotatingScreen>("R", log, orientationMaskAll);
    showStack(root);
    ASSERT_TRUE(window.rotateToInterfaceOrientation(InterfaceOrientation::landscapeLeft));
    EXPECT_EQ(takeLog(), (Log{"R.willRotate", "R.didRotate 568"}));
    EXPECT_EQ(window.bounds(), (Rect{0, 0, 568, 320}));
    // Going from one landscape side to the other succeeds with the same bounds.
    EXPECT_TRUE(window.rotateToInterfaceOrientation(InterfaceOrientation::landscapeRight));
    EXPECT_EQ(window.bounds(), (Rect{0, 0, 568, 320}));
    auto portraitOnly = std::make_shared<RotatingScreen>("P", log, orientationMaskPortrait);
    root->presentViewController(portraitOnly, false);
    // Presenting writes entries of its own, which would mix with those of the turn.
    log->clear();
    // The root allows each orientation, but the presented screen is in front and allows portrait
    // alone, so its mask decides.
    EXPECT_FALSE(window.rotateToInterfaceOrientation(InterfaceOrientation::portraitUpsideDown));
    EXPECT_TRUE(window.rotateToInterfaceOrientation(InterfaceOrientation::portrait));
    // The covered root hears nothing of this turn.
    EXPECT_EQ(takeLog(), (Log{"P.willRotate", "P.didRotate 320"}));
    EXPECT_EQ(window.interfaceOrientation(), InterfaceOrientation::portrait);
}

TEST_F(WindowScreens, replacingTheRootOfAVisibleWindowSwapsTheHierarchies) {
    auto first = screen("First");
    auto presented = screen("Presented");
    auto stack = showStack(first);
    first->presentViewController(presented, false);
    log->clear();
    auto second = screen("Second");
    ASSERT_TRUE(window.setRootViewController(second));
    // The old front screen is gone completely before the new root even loads. "First" is absent
    // because the presented screen had already covered it.
    EXPECT_EQ(takeLog(),
              (Log{"Presented.viewWillDisappear", "Presented.viewDidDisappear",
                   "Second.viewDidLoad", "Second.viewWillAppear", "Second.viewDidAppear"}));
    EXPECT_EQ(stack->window(), nullptr);
    EXPECT_EQ(second->window(), &window);
    EXPECT_EQ(window.view()->subviews().size(), 1u);
    // The screen still sits in the old stack, which the test keeps alive, and is not accepted as a
    // root.
    EXPECT_FALSE(window.setRootViewController(first));
}

TEST_F(WindowScreens, screensOutliveTheirWindowWithoutADanglingLink) {
    auto root = screen("Root");
    {
        // A second window in its own block, so that it is destroyed while the root screen lives
        // on.
        Window shortLived(screens, {320, 480});
        shortLived.setRootViewController(root);
        shortLived.makeKeyAndVisible();
        EXPECT_EQ(screens.keyWindow(), &shortLived);
    }
    EXPECT_EQ(root->window(), nullptr);
    // The key window pointer is raw, so the window's end has to reset it.
    EXPECT_EQ(screens.keyWindow(), nullptr);
    // A screen outside any window cannot present another.
    EXPECT_FALSE(root->presentViewController(screen("Other"), false));
}

TEST_F(WindowScreens, aWindowTellsItsRendererAboutTheScreensItShows) {
    auto renderer = std::make_shared<RecordingRenderer>();
    // Set before the window is created, so the window's first screen is already reported.
    screens.setRenderer(renderer);
    Window drawn(screens, {320, 568});
    auto root = screen("Root");
    drawn.setRootViewController(root);
    drawn.makeKeyAndVisible();
    const std::vector<RecordingRenderer::Event> added{
        {RecordingRenderer::Event::Kind::added, root->view()->id(), drawn.view()->id()}};
    // One event in all: the root's view was added below the window's view. The window's own view
    // is not announced.
    EXPECT_EQ(renderer->events(), added);
    renderer->clear();
    root->view()->setBackgroundColor(Color::white());
    // Exactly one event for one property change; the log was emptied just before.
    ASSERT_EQ(renderer->events().size(), 1u);
    EXPECT_EQ(renderer->events()[0].property, ViewProperty::backgroundColor);
}

}  // namespace
}  // namespace platform::screen_test
