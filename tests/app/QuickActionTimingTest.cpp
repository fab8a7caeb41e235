/*
 * Measures when each home screen shortcut posts its event and switches its tab, on a simulated
 * clock. A table gives type, network, starting tab and activity, and run() plays one row: it sets
 * the state, subscribes to all five events, hands over the shortcut and advances the queue in
 * steps. The test body then compares the recorded times, tab selections, analytics and offline
 * alert with the row. Later tests cover empty types, covered tabs, a running application and the
 * item lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "app/QuickActions.h"
#include "app/AppShellTestSupport.h"
#include "platform/screen/AlertController.h"

namespace {

using app_shell_test::AppShellTest;
using app_shell_test::EventRecorder;
using platform::NetworkStatus;

// Marks a time that does not occur. It is assigned and compared as the same constant, so the exact
// comparison of doubles is reliable.
constexpr double never = -1;

struct Case {
    const char* type;
    NetworkStatus network;
    std::size_t selectedBefore;
    bool active;
    const char* event;     // none for an unknown type
    double eventDelay;     // seconds after the action
    std::size_t tabAfter;  // the selection once everything ran
    double tabDelay;       // when the selection changes; never when it does not
    const char* analyticsAction;
};

const Case cases[] = {
    {"shortcut.find", NetworkStatus::reachableViaWiFi, 0, true, AppEvents::searchBarTapFromQuickActionNotification, 1.0, 2, 0.5, "Finn hentested"},
    {"shortcut.find", NetworkStatus::reachableViaWiFi, 2, true, AppEvents::searchBarTapFromQuickActionNotification, 1.0, 2, never, "Finn hentested"},
    {"shortcut.find", NetworkStatus::notReachable, 1, true, AppEvents::searchBarTapFromQuickActionNotification, 1.0, 2, 0.5, "Finn hentested"},
    {"shortcut.sendpakke", NetworkStatus::reachableViaWiFi, 0, true, AppEvents::sendPackageFromQuickActionNotification, 1.5, 1, 0.5, "Send pakke"},
    {"shortcut.sendpakke", NetworkStatus::reachableViaWWAN, 1, true, AppEvents::sendPackageFromQuickActionNotification, 1.5, 1, never, "Send pakke"},
    {"shortcut.sendpakke", NetworkStatus::reachableViaWiFi, 0, false, AppEvents::sendPackageFromQuickActionNotification, 2.0, 1, 0.5, "Send pakke"},
    {"shortcut.scan", NetworkStatus::reachableViaWiFi, 2, true, AppEvents::showBarcodeScannerFromQuickActionNotification, 0.3, 0, 0, "Skann strekkode"},
    {"shortcut.scan", NetworkStatus::reachableViaWWAN, 0, true, AppEvents::showBarcodeScannerFromQuickActionNotification, 0.5, 0, never, "Skann strekkode"},
    {"shortcut.scan", NetworkStatus::notReachable, 3, true, AppEvents::showBarcodeScannerFromQuickActionNotification, 0.5, 0, 0, "Skann strekkode"},
    {"shortcut.search", NetworkStatus::reachableViaWiFi, 1, true, AppEvents::searchPackageFromQuickActionNotification, 1.0, 0, 0, "Søk etter sending"},
    {"shortcut.search", NetworkStatus::reachableViaWWAN, 0, true, AppEvents::searchPackageFromQuickActionNotification, 3.0, 0, never, "Søk etter sending"},
    {"shortcut.search", NetworkStatus::notReachable, 2, true, AppEvents::searchPackageFromQuickActionNotification, 0.5, 0, 0, "Søk etter sending"},
    {"shortcut.signin", NetworkStatus::reachableViaWiFi, 1, true, AppEvents::signinNotification, 0, 1, never, "Logg inn"},
    {"shortcut.signin", NetworkStatus::notReachable, 0, true, AppEvents::signinNotification, 0, 0, never, "Logg inn"},
    {"shortcut.unknown", NetworkStatus::reachableViaWiFi, 1, true, nullptr, never, 1, never, nullptr},
    {"shortcut.unknown", NetworkStatus::notReachable, 1, true, nullptr, never, 1, never, nullptr},
};

// Each run listens to all of these, so a wrong or additional event is noticed as well as a missing
// one.
const char* allEvents[] = {
    AppEvents::searchBarTapFromQuickActionNotification, AppEvents::sendPackageFromQuickActionNotification,
    AppEvents::showBarcodeScannerFromQuickActionNotification, AppEvents::searchPackageFromQuickActionNotification,
    AppEvents::signinNotification,
};

std::string describe(const Case& c) {
    // Indexed by the numeric value of NetworkStatus, so the order must match the enum: 0 offline,
    // 1 Wi-Fi, 2 cellular.
    static const char* networks[] = {"offline", "wifi", "cellular"};
    return std::string(c.type) + " " + networks[static_cast<int>(c.network)] + " from tab " +
           std::to_string(c.selectedBefore) + (c.active ? " active" : " inactive");
}

class QuickActionTiming : public AppShellTest {
protected:
    struct Seen {
        std::vector<std::pair<std::string, double>> events;
        std::size_t selectionJustBeforeTabDelay = 0;
        std::size_t selectionAtTabDelay = 0;
    };

    // Handles the action and lets 4 seconds pass, noting when each event arrives and the
    // selection just before and at the moment the tab should change.
    Seen run(const Case& c) {
        environment().reachability().setStatus(c.network);
        tabs()->setSelectedIndex(c.selectedBefore);
        if (!c.active) application().resignActive();
        // Taken after the setup, so recorded times count from the action and not from the launch.
        const double start = environment().clock().now();

        Seen seen;
        // Keeps the subscriptions until the run is over. Their callbacks refer to seen and start,
        // which are declared earlier and so are still alive when the vector is destroyed.
        std::vector<platform::NotificationCenter::Subscription> subscriptions;
        for (const char* name : allEvents) {
            // The name is captured by value because the loop variable changes, while the callback
            // runs long after the loop.
            subscriptions.push_back(AppEvents::subscribe(name, [&, name](const platform::Notification& n) {
                EXPECT_EQ(n.sender, delegate.get());
                EXPECT_TRUE(n.userInfo.is_null());
                seen.events.emplace_back(name, environment().clock().now() - start);
            }));
        }
        EXPECT_FALSE(delegate->handledShortCutItem(platform::ShortcutItem::withType(c.type, "", "")));
        double elapsed = 0;
        // Takes a moment counted from the action and advances by the difference: 0.49, then 0.5,
        // then 4 become steps of 0.49, 0.01 and 3.5. A moment already reached adds no time but
        // still runs due work, which covers actions with no delay.
        auto advanceTo = [&](double moment) {
            if (moment > elapsed) queue().advance(moment - elapsed);
            queue().runDue();
            elapsed = std::max(elapsed, moment);
        };
        // A row whose tab must not change is still probed at 0.5 s, the moment when find and
        // sendpakke would otherwise switch.
        const double tabDelay = c.tabDelay == never ? 0.5 : c.tabDelay;
        // With a delay of 0 this is read after the action has been handled, so it may already show
        // the new tab. The test skips the comparison for such rows.
        seen.selectionJustBeforeTabDelay = tabs()->selectedIndex();
        if (tabDelay > 0) {
            advanceTo(tabDelay - 0.01);
            seen.selectionJustBeforeTabDelay = tabs()->selectedIndex();
        }
        advanceTo(tabDelay);
        seen.selectionAtTabDelay = tabs()->selectedIndex();
        // Passes the longest event delay, 3.0 s, so late or repeated events are also caught.
        advanceTo(4);
        return seen;
    }
};

TEST_F(QuickActionTiming, eachActionPostsItsEventAndSelectsItsTabOnTime) {
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        testing_support::TestEnvironment fresh;
        launch();
        ASSERT_NE(tabs(), nullptr);
        const Seen seen = run(c);

        if (c.event) {
            ASSERT_EQ(seen.events.size(), 1u);
            EXPECT_EQ(seen.events[0].first, c.event);
            // The clock adds up several fractional steps, so an exact comparison could fail on
            // rounding.
            EXPECT_NEAR(seen.events[0].second, c.eventDelay, 1e-6);
        } else {
            EXPECT_TRUE(seen.events.empty());
        }
        EXPECT_EQ(tabs()->selectedIndex(), c.tabAfter);
        // Ten milliseconds before the change the old tab must still be selected, which rules out
        // an early switch.
        if (c.tabDelay > 0) {
            EXPECT_EQ(seen.selectionJustBeforeTabDelay, c.selectedBefore);
        }
        EXPECT_EQ(seen.selectionAtTabDelay, c.tabAfter);

        std::vector<std::string> expectedEvents;
        if (c.analyticsAction) expectedEvents.push_back(std::string("Hurtighandling/") + c.analyticsAction + "/");
        EXPECT_EQ(events(), expectedEvents);

        auto alert = std::dynamic_pointer_cast<platform::AlertController>(tabs()->presentedViewController());
        // The alert depends on the network alone: even an unknown type brings it up offline, and
        // online rows must show none.
        if (c.network == NetworkStatus::notReachable) {
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), "Oops!");
            EXPECT_EQ(alert->message(), localizedString("CONSIGMENT_NO_INTERNET_ALERT_TITLE"));
            // If the lookup merely returned the key, the check above could still pass; this one
            // proves that a real text was found.
            EXPECT_NE(alert->message(), "CONSIGMENT_NO_INTERNET_ALERT_TITLE");
            ASSERT_EQ(alert->actions().size(), 1u);
            EXPECT_EQ(alert->actions()[0]->title(), "OK");
        } else {
            EXPECT_EQ(alert, nullptr);
        }
        delegate.reset();
    }
}

// A type is always text here: an empty one is a type none of the five, so only the
// connectivity check runs.
TEST_F(QuickActionTiming, anItemWithAnEmptyTypeGetsOnlyTheConnectivityCheck) {
    launch();
    environment().reachability().setStatus(NetworkStatus::notReachable);
    EXPECT_FALSE(delegate->handledShortCutItem(platform::ShortcutItem{}));
    queue().advance(4);
    // The cast gives null for any other controller, so this checks the kind of screen as well as
    // its presence.
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::AlertController>(tabs()->presentedViewController()));
    EXPECT_TRUE(events().empty());
}

// The welcome screens cover the tabs while logged out; the alert must not go behind them.
TEST_F(QuickActionTiming, theOfflineAlertIsPresentedOnTheFrontScreen) {
    launch();
    auto cover = std::make_shared<platform::ViewController>();
    tabs()->presentViewController(cover, false);
    queue().advance(1);
    environment().reachability().setStatus(NetworkStatus::notReachable);
    EXPECT_FALSE(delegate->handledShortCutItem(platform::ShortcutItem::withType(QuickActions::signIn, "", "")));
    queue().advance(1);
    // Looked up on the cover and not on the tabs, because the alert has to hang from the screen
    // that is in front.
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::AlertController>(cover->presentedViewController()));
}

TEST_F(QuickActionTiming, aRunningApplicationAnswersFalseToTheShortcutAndStillRunsIt) {
    launch();
    EventRecorder scan(AppEvents::showBarcodeScannerFromQuickActionNotification);
    // False is the answer even though the scan goes ahead, so callers can't use it to tell whether
    // the action ran.
    EXPECT_FALSE(application().performShortcut(platform::ShortcutItem::withType(QuickActions::scan, "", "")));
    // Just enough for the Wi-Fi delay of a scan; on the other network states the event would need
    // 0.5 s.
    queue().advance(0.3);
    EXPECT_EQ(scan.count(), 1u);
}

TEST(QuickActionItems, listsPerBrandAndAfterLogOut) {
    testing_support::TestEnvironment test;
    // Reduces each item to its type and icon for a readable comparison, and checks on the way that
    // it has a title and no subtitle.
    auto types = [](const std::vector<platform::ShortcutItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) {
            EXPECT_FALSE(item.localizedTitle.empty());
            EXPECT_TRUE(item.localizedSubtitle.empty());
            out.push_back(item.type + " " + item.iconImageName);
        }
        return out;
    };
    EXPECT_EQ(types(QuickActions::loggedInItems(false)),
              (std::vector<std::string>{"shortcut.find 3D_pin", "shortcut.sendpakke 3D_send", "shortcut.scan 3D_scan",
                                        "shortcut.search 3D_search"}));
    // The list for true leaves out sendpakke and keeps the other three in the same order.
    EXPECT_EQ(types(QuickActions::loggedInItems(true)),
              (std::vector<std::string>{"shortcut.find 3D_pin", "shortcut.scan 3D_scan", "shortcut.search 3D_search"}));
    EXPECT_EQ(types(QuickActions::loggedOutItems()), std::vector<std::string>{"shortcut.signin 3D_login"});
}

}  // namespace
