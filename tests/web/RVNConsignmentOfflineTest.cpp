// Page loads that fail for want of a network: the offline event, and the alert on the login
// page of a user without a token.
#include "RVNConsignmentTest.h"

#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "platform/Environment.h"
#include "platform/Reachability.h"
#include "platform/screen/NavigationController.h"
#include "sandbox/Fault.h"
#include "ui/RVNGlobalActivityIndicator.h"

namespace consignment_test {
namespace {

// Makes page loads fail and counts two results: the offline notifications, and the alert views
// that carry the offline tag. The failures come from an unreachable network, from dropped
// requests, or from errors handed straight to didFailNavigation. The notification depends on the
// error's code alone, while the alert also needs a user without a token and this screen on top.
// Subscribing happens in SetUp and launching in the tests, so failures during the start are
// counted too.
class RVNConsignmentOfflineTest : public RVNConsignmentTest {
protected:
    int offlineEvents = 0;
    // The handler counts into this fixture. Members are destroyed in reverse order, so the
    // subscription goes before the counter declared above it.
    platform::NotificationCenter::Subscription offline;

    void SetUp() override {
        offline = AppEvents::subscribe(AppEvents::offlineNotification,
                                       [this](const platform::Notification&) { ++offlineEvents; });
    }
    void goOffline() { app.environment().reachability().setStatus(platform::NetworkStatus::notReachable); }
    std::vector<std::shared_ptr<platform::AlertView>> offlineAlerts() const {
        std::vector<std::shared_ptr<platform::AlertView>> found;
        for (const auto& alert : app.alertViews()) {
            // The tag picks out the offline alert, so other alerts on the screen don't disturb the
            // counts.
            if (alert->tag() == RVNConsignmentViewController::offlineAlertTag) found.push_back(alert);
        }
        return found;
    }
};

TEST_F(RVNConsignmentOfflineTest, theLoginPageOfflineShowsTheNoInternetAlertAndItsDismissalStartsTheLoader) {
    // Set before the launch, so that the very first load of the login page is the one that fails.
    goOffline();
    ASSERT_TRUE(app.launch());

    EXPECT_EQ(offlineEvents, 1);
    const auto alerts = offlineAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), localizedString("CONSIGMENT_NO_INTERNET_ALERT_TITLE"));
    EXPECT_EQ(alerts[0]->message(), "");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), localizedString("CONSIGMENT_NO_INTERNET_ALERT_CANCEL_BUTTON"));

    auto& loader = RVNGlobalActivityIndicator::sharedLoader();
    app.advance(1.0);
    // The loader has to be gone before the tap. Otherwise the alpha of 1 expected below could be
    // left over from the launch instead of coming from the dismissal.
    ASSERT_EQ(loader.alpha(), 0) << "the failed load stopped the loader";
    ASSERT_TRUE(alerts[0]->tapButtonAtIndex(0));
    app.advance(0.5);
    EXPECT_EQ(loader.superview(), screen()->navigationController()->view());
    EXPECT_EQ(loader.alpha(), 1);
    EXPECT_FALSE(screen()->navigationController()->view()->isUserInteractionEnabled());
}

TEST_F(RVNConsignmentOfflineTest, aLoggedInUserOfflineGetsTheEventButNoAlert) {
    launchLoggedIn();
    // The network goes away only after the start, so the list page is already there and the reload
    // is what fails.
    goOffline();
    webView().reload();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(offlineEvents, 1);
    EXPECT_TRUE(offlineAlerts().empty());
}

TEST_F(RVNConsignmentOfflineTest, aConnectionLostOnTheLoginPageCountsAsOffline) {
    sandbox::Fault drop;
    drop.kind = sandbox::Fault::Kind::Drop;
    drop.count = 5;  // the transport may try a dropped request once more
    // The network status is left as it is and only requests for the login page are dropped, so the
    // event has to come from the load's error and not from the status.
    app.carrier().addFault(loginPagePath, drop);
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(offlineEvents, 1);
    EXPECT_EQ(offlineAlerts().size(), 1u);
}

TEST_F(RVNConsignmentOfflineTest, onlyTheOfflineAndUnreachableCarrierCodesCountAndTheAlertNeedsTheScreenOnTop) {
    struct Case {
        long code;
        bool offline;
    };
    const std::vector<Case> cases = {{platform::URLErrorCode::notConnectedToInternet, true},
                                     {platform::URLErrorCode::timedOut, true},
                                     {platform::URLErrorCode::networkConnectionLost, true},
                                     {platform::URLErrorCode::cannotConnectToHost, true},
                                     {platform::URLErrorCode::cannotFindHost, true},
                                     {platform::URLErrorCode::dataLengthExceedsMaximum, true},
                                     {platform::URLErrorCode::cancelled, false},
                                     {platform::URLErrorCode::badServerResponse, false}};
    ASSERT_TRUE(app.launch());
    const int before = offlineEvents;
    const auto alertsBefore = offlineAlerts().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The counts are taken anew for each code, so a wrong result is reported under the code
        // that caused it and does not carry over to the next.
        const int events = offlineEvents;
        const auto alerts = offlineAlerts().size();
        screen()->didFailNavigation(webView(), platform::Error::url(c.code, app.carrier().baseURL() + loginPagePath));
        EXPECT_EQ(offlineEvents, events + (c.offline ? 1 : 0));
        EXPECT_EQ(offlineAlerts().size(), alerts + (c.offline ? 1 : 0));
    }
    // Six of the eight codes count as offline, so both totals rise by 6; cancelled and
    // badServerResponse add nothing.
    EXPECT_EQ(offlineEvents, before + 6);
    EXPECT_EQ(offlineAlerts().size(), alertsBefore + 6);

    // The same timedOut code raised an alert in the table above. With another screen pushed over
    // this one it must not, so the screen on top is what makes the difference.
    screen()->navigationController()->pushViewController(std::make_shared<platform::ViewController>(), false);
    const auto alerts = offlineAlerts().size();
    screen()->didFailNavigation(webView(), platform::Error::url(platform::URLErrorCode::timedOut, ""));
    EXPECT_EQ(offlineAlerts().size(), alerts) << "another screen is on top";
}

}  // namespace
}  // namespace consignment_test
