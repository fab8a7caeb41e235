/*
 * Checks how the tab bar is put together for each brand and device, what choosing a tab announces,
 * how the geofencing permission screen is shown and answered, and which orientations a navigation
 * stack allows. The tab tests launch the whole app shell, and table-driven ones launch it once per
 * case inside a fresh environment. The permission tests install a fake geofencing handler before
 * launch; it captures the delegate the tab screen registers, and the test then calls that delegate
 * and presses the buttons by hand. Delayed work runs when the test advances the queue.
 */
#include <gtest/gtest.h>

#include "app/AppEvents.h"
#include "app/AppShellTestSupport.h"
#include "app/GeofencingPermissionScreen.h"
#include "app/LocalizedText.h"
#include "app/RVNGeofencingHandling.h"
#include "app/RVNNoRotationNavigationController.h"
#include "app/SettingsStore.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Storyboard.h"

namespace {

using app_shell_test::AppShellTest;
using app_shell_test::EventRecorder;

class RVNTabBarControllerTest : public AppShellTest {
protected:
    // Gives one name per tab, in tab order. A tab that is no navigation stack, or whose stack does
    // not hold exactly one screen, yields "?", so the later names keep their positions and the
    // comparison shows which tab is wrong.
    std::vector<std::string> storyboardsOfTabs() {
        std::vector<std::string> names;
        for (const auto& tab : tabs()->viewControllers()) {
            auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tab);
            EXPECT_NE(stack, nullptr);
            if (!stack || stack->viewControllers().size() != 1) {
                names.push_back("?");
                continue;
            }
            names.push_back(stack->viewControllers()[0]->storyboard()->name());
        }
        return names;
    }
};

TEST_F(RVNTabBarControllerTest, composesTheTabsForTheBrandAndTheDevice) {
    struct Case {
        bool sendTab;
        platform::UserInterfaceIdiom idiom;
        std::vector<std::string> storyboards;
    };
    using Idiom = platform::UserInterfaceIdiom;
    // An unspecified idiom gets the phone storyboards, as the last case shows. Without the send
    // tab the list shrinks to three and the finder moves up to index 1.
    const Case cases[] = {
        {true, Idiom::phone, {"Trakko_iphone", "Sending_iphone", "Zararodiza_iphone", "Profile_iphone"}},
        {false, Idiom::phone, {"Trakko_iphone", "Zararodiza_iphone", "Profile_iphone"}},
        {true, Idiom::pad, {"Trakko_ipad", "Sending_ipad", "Zararodiza_ipad", "Profile_ipad"}},
        {false, Idiom::unspecified, {"Trakko_iphone", "Zararodiza_iphone", "Profile_iphone"}},
    };
    for (const Case& c : cases) {
        // The second name tells most cases apart in a failure message: "Sending_iphone",
        // "Zararodiza_iphone" or "Sending_ipad".
        SCOPED_TRACE(c.storyboards[1]);
        // Each case gets its own environment, so brand, device and settings from one launch do not
        // reach the next.
        testing_support::TestEnvironment fresh;
        useBrand(false, c.sendTab);
        environment().device().setUserInterfaceIdiom(c.idiom);
        launch();
        ASSERT_NE(tabs(), nullptr);
        EXPECT_EQ(storyboardsOfTabs(), c.storyboards);
        // The delegate belongs to the fixture and would outlive the environment declared in this
        // loop, so it is released while that environment still exists.
        delegate.reset();
    }
}

TEST_F(RVNTabBarControllerTest, tabsNotBuiltYetShowAnEmptyScreenTitledWithTheTab) {
    launch();
    const auto& tab = tabs()->viewControllers();
    ASSERT_EQ(tab.size(), 4u);
    // Three keys for four tabs: the last tab has a real screen and is checked separately below.
    const char* titleKeys[] = {"TAB_RECEIVED_TITLE", "TAB_SEND_TITLE", "TAB_FINDER_TITLE"};
    for (std::size_t index = 0; index < 3; ++index) {
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tab[index]);
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->topViewController()->className(), "RVNPlaceholderViewController");
        EXPECT_EQ(stack->topViewController()->title(), localizedString(titleKeys[index]));
        EXPECT_EQ(stack->tabBarItem().title(), localizedString(titleKeys[index]));
    }
    auto profile = std::dynamic_pointer_cast<platform::NavigationController>(tab[3]);
    EXPECT_EQ(profile->topViewController()->className(), "RVNMyProfileTableViewController");
    EXPECT_NE(std::dynamic_pointer_cast<RVNNoRotationNavigationController>(tab[0]), nullptr);
}

TEST_F(RVNTabBarControllerTest, aRegisteredScreenReplacesTheEmptyOne) {
    Storyboards::SceneRegistrars registrars;
    // Fills the storyboard of the first tab with one plain scene and makes it the initial one,
    // which then takes the place of the placeholder.
    registrars.trakko = [](platform::Storyboard& storyboard) {
        storyboard.addScene(Storyboards::consignmentScene, [] { return std::make_shared<platform::ViewController>(); });
        storyboard.setInitialScene(Storyboards::consignmentScene);
    };
    // Has to come before launch, since launching builds the tabs from their storyboards.
    install(registrars);
    launch();
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs()->viewControllers()[0]);
    auto received = stack->topViewController();
    EXPECT_EQ(received->storyboardIdentifier(), Storyboards::consignmentScene);

    // The scene registered above defines no segue of its own, so the welcome segue must have been
    // added to the storyboard by the app.
    EXPECT_TRUE(received->performSegueWithIdentifier(Storyboards::showWelcomeSegue, {}));
    auto welcome = tabs()->presentedViewController();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->className(), "RVNWelcomeViewController");
}

TEST_F(RVNTabBarControllerTest, itemsCarryTagsLabelsAndAGreyUnselectedPicture) {
    struct Case {
        bool veskoApp;
        // With no value the brand decides: the first case gets a send tab and the last does not.
        // The middle case turns it off explicitly for the brand that would have it.
        std::optional<bool> sendTab;
        // A tag belongs to the tab, not to its position. Without the send tab the tags are 0, 2,
        // 3, so the finder sits at index 1 but keeps tag 2.
        std::vector<int> tags;
        std::vector<std::string> labels;
        platform::Color tint;
    };
    const std::string finder = localizedString("SEARCHBAR_PLACEHOLDER_TEXT");
    const std::string profile = localizedString("PROFILE_HEADER_TEXT");
    const platform::Color red = platform::Color::fromRGB255(204, 0, 51);
    const Case cases[] = {
        {false, std::nullopt, {0, 1, 2, 3}, {"Trakko", "Send pakke", finder, profile}, red},
        {false, false, {0, 2, 3}, {"Trakko", finder, profile}, red},
        {true, std::nullopt, {0, 2, 3}, {"Trakko", finder, profile}, platform::Color::fromRGB255(0, 110, 200)},
    };
    for (const Case& c : cases) {
        testing_support::TestEnvironment fresh;
        useBrand(c.veskoApp, c.sendTab);
        launch();
        std::vector<int> tags;
        std::vector<std::string> labels;
        for (const auto& item : tabs()->tabBar().items()) {
            tags.push_back(item->tag());
            labels.push_back(item->accessibilityLabel());
            EXPECT_TRUE(item->isAccessibilityElement());
            EXPECT_EQ(item->accessibilityLanguage(), "no");
            // Both states use the same picture. The unselected one is filled grey and drawn as it
            // is, because the bar's tint would otherwise recolour it; the selected one has no fill
            // of its own.
            EXPECT_EQ(item->image().name, item->selectedImage().name);
            EXPECT_EQ(item->image().fillColor, platform::Color::fromRGB255(113, 112, 116));
            EXPECT_EQ(item->image().renderingMode, platform::Image::RenderingMode::alwaysOriginal);
            EXPECT_FALSE(item->selectedImage().fillColor);
        }
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(tabs()->tabBar().tintColor(), c.tint);
        // Released before the case's environment goes out of scope, as the delegate is a member of
        // the fixture.
        delegate.reset();
    }
}

TEST_F(RVNTabBarControllerTest, choosingATabTellsItsPageEveryTime) {
    launch();
    EventRecorder received(AppEvents::updatePageNotification);
    EventRecorder sent(AppEvents::updateSendePageNotification);
    auto& bar = tabs()->tabBar();
    // Three taps on the same item must give three notifications, so tapping the tab already
    // selected counts as well and not just a change of tab.
    bar.tapItemAtIndex(0);
    bar.tapItemAtIndex(0);
    bar.tapItemAtIndex(0);
    EXPECT_EQ(received.count(), 3u);
    EXPECT_EQ(received.senders()[0], tabs());
    bar.tapItemAtIndex(1);
    bar.tapItemAtIndex(2);
    // Of these last three taps only the one on index 1 posts the send page's notification, and
    // none adds to the first count. The finder and the menu post neither.
    bar.tapItemAtIndex(3);
    EXPECT_EQ(received.count(), 3u);
    EXPECT_EQ(sent.count(), 1u);
}

TEST_F(RVNTabBarControllerTest, withoutTheSendTabTheSendQuickActionSelectsTheFinder) {
    useBrand(false, false);
    launch();
    delegate->handledShortCutItem(platform::ShortcutItem::withType("shortcut.sendpakke", "", ""));
    // The quick action is not complete when the call returns, so the queue is moved on by half a
    // second before looking at the selection.
    queue().advance(0.5);
    ASSERT_EQ(tabs()->viewControllers().size(), 3u);
    // Index 1 holds the send tab when there is one. With three tabs the same index is the finder,
    // which the tab name confirms.
    EXPECT_EQ(tabs()->selectedIndex(), 1u);
    EXPECT_EQ(tabs()->tabNames()[1], Storyboards::zararodiza);
}

// ---- Geofencing permission.

class PermissionScreen : public platform::ViewController, public GeofencingPermissionScreen {
public:
    platform::ViewController& permissionViewController() override { return *this; }
    // The closures are only stored, so a test can play the user by calling allow or deny when it
    // chooses.
    void setDidAllowClosure(Closure closure) override { allow = std::move(closure); }
    void setDidNotAllowClosure(Closure closure) override { deny = std::move(closure); }
    Closure allow;
    Closure deny;
};

class PermissionGeofencing : public RVNGeofencingHandling {
public:
    // The pointers are weak so that the test observes the delegate, the screen and the stack
    // without extending their lives. A test can therefore tell whether the app kept them.
    struct Shared {
        std::weak_ptr<GeofencingManagerDelegate> delegate;
        std::weak_ptr<PermissionScreen> screen;
        std::weak_ptr<platform::NavigationController> stack;
        bool hasScreen = true;
    };
    explicit PermissionGeofencing(Shared& shared) : shared_(shared) {}
    void setManagerDelegate(std::weak_ptr<GeofencingManagerDelegate> delegate) override { shared_.delegate = delegate; }
    // The returned pointer refers to the screen but shares ownership of the navigation stack
    // around it. Holding the screen thus keeps the stack alive, and when nobody holds either, both
    // weak copies expire.
    std::shared_ptr<GeofencingPermissionScreen> instantiatePermissionScreen() override {
        // Lets a test act out a handler that has no permission screen to offer.
        if (!shared_.hasScreen) return nullptr;
        auto screen = std::make_shared<PermissionScreen>();
        auto stack = std::make_shared<platform::NavigationController>(screen);
        shared_.screen = screen;
        shared_.stack = stack;
        // The screen lives as long as its stack.
        return std::shared_ptr<GeofencingPermissionScreen>(stack, screen.get());
    }

private:
    Shared& shared_;
};

class GeofencingPermission : public AppShellTest {
protected:
    PermissionGeofencing::Shared shared;
    std::vector<std::string> order;

    void SetUp() override {
        // Installed before launch, because the tab screen registers itself as the delegate while
        // the app starts.
        RVNGeofencingHandling::install(std::make_unique<PermissionGeofencing>(shared));
        launch();
    }
    // Asks for permission the way the geofencing manager would. Every answer adds two entries to
    // the order: the answer itself, then whether the presented screen was already closing at that
    // moment. The second entry is what shows which came first, answering or dismissing.
    void request() {
        auto delegate = shared.delegate.lock();
        ASSERT_NE(delegate, nullptr);
        delegate->geofencingManagerRequiresAuthorization(nullptr, [this](bool allowed) {
            order.push_back(allowed ? "allowed" : "declined");
            auto shown = tabs()->presentedViewController();
            order.push_back(shown && shown->isBeingDismissed() ? "closing" : "not closing");
        });
    }
};

TEST_F(GeofencingPermission, theTabScreenIsTheManagersDelegate) {
    // The cast matters: the delegate interface may sit at another address inside the tab screen
    // than the object itself, so the pointers are compared as the same base type.
    EXPECT_EQ(shared.delegate.lock().get(), static_cast<GeofencingManagerDelegate*>(tabs()));
}

TEST_F(GeofencingPermission, allowingAnswersTrueThenCloses) {
    request();
    // The stack is presented, not the bare permission screen inside it.
    EXPECT_EQ(tabs()->presentedViewController(), shared.stack.lock());
    shared.screen.lock()->allow();
    // On allowing, the answer arrives while the screen is still fully shown, and the dismissal
    // follows.
    EXPECT_EQ(order, (std::vector<std::string>{"allowed", "not closing"}));
    queue().advance(1);
    EXPECT_EQ(tabs()->presentedViewController(), nullptr);
}

TEST_F(GeofencingPermission, decliningClosesThenAnswersFalse) {
    request();
    // Lets the work queued by the presentation run before the button is pressed.
    queue().advance(1);
    shared.screen.lock()->deny();
    // Opposite order to allowing: the dismissal has begun by the time the refusal is answered,
    // though the screen is still the presented one until the queue advances.
    EXPECT_EQ(order, (std::vector<std::string>{"declined", "closing"}));
    queue().advance(1);
    EXPECT_EQ(tabs()->presentedViewController(), nullptr);
}

TEST_F(GeofencingPermission, aScreenShownBeforeIsNotPresentedAndNeverAnswers) {
    // The stored flag alone suppresses the screen, even though the handler could supply one.
    SettingsStore::setBool(SettingsKeys::hasShownGeofencingAskForPermissionScreen, true);
    request();
    EXPECT_EQ(tabs()->presentedViewController(), nullptr);
    // Nothing holds a permission screen after the request, whether or not one was made.
    EXPECT_TRUE(shared.screen.expired());
    // Waits well beyond the one second the other tests allow, to show that no late answer arrives.
    queue().advance(5);
    EXPECT_TRUE(order.empty());
}

// A null screen ends the request quietly: no presentation and no call to the completion, so the
// caller gets neither true nor false.
TEST_F(GeofencingPermission, withoutAPermissionScreenNothingIsPresented) {
    shared.hasScreen = false;
    request();
    EXPECT_EQ(tabs()->presentedViewController(), nullptr);
    EXPECT_TRUE(order.empty());
}

// ---- Rotation.

TEST(RVNNoRotationNavigationController, portraitOnlyUnderTheScanner) {
    testing_support::TestEnvironment test;
    class Scanner : public platform::ViewController {
    public:
        std::string className() const override { return "RVNBarcodeScanningViewController"; }
    };
    auto stack = std::make_shared<RVNNoRotationNavigationController>();
    EXPECT_FALSE(stack->shouldAutorotate());
    // An empty stack has no top screen to ask about and must still answer, with all orientations.
    EXPECT_EQ(stack->supportedInterfaceOrientations(), platform::orientationMaskAll);
    stack->pushViewController(std::make_shared<platform::ViewController>(), false);
    EXPECT_EQ(stack->supportedInterfaceOrientations(), platform::orientationMaskAll);
    stack->pushViewController(std::make_shared<Scanner>(), false);
    // The mask follows the top screen: pushing a plain screen left it at all, and pushing the
    // scanner narrows it to portrait.
    EXPECT_EQ(stack->supportedInterfaceOrientations(), platform::orientationMaskPortrait);

    using O = platform::InterfaceOrientation;
    // Asked about single orientations with the scanner on top, the stack accepts both upright ones
    // and refuses both landscape ones.
    EXPECT_TRUE(stack->shouldAutorotateToInterfaceOrientation(O::portrait));
    EXPECT_TRUE(stack->shouldAutorotateToInterfaceOrientation(O::portraitUpsideDown));
    EXPECT_FALSE(stack->shouldAutorotateToInterfaceOrientation(O::landscapeLeft));
    EXPECT_FALSE(stack->shouldAutorotateToInterfaceOrientation(O::landscapeRight));
}

}  // namespace
