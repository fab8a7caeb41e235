// Push registration against the carrier sandbox: the platform's answers, failures with and
// without 3010, and notices switched off on the device.
#include <gtest/gtest.h>

#include "app/KDVAppDelegate.h"
#include "app/SettingsStore.h"
#include "notifications/PushRegistration.h"
#include "platform/Application.h"
#include "platform/notifications/HeadlessPushRegistrar.h"
#include "platform/notifications/NotificationAuthorization.h"
#include "platform/notifications/RemoteNotifications.h"
#include "sandbox/Fault.h"
#include "platform/location/AuthorizationStatus.h"
#include "platform/permission/PermissionCenter.h"
#include "support/AppTestHarness.h"

namespace {

constexpr const char* registerPath = "/sporing/api/receive/push/register.json";
constexpr const char* unregisterPath = "/sporing/api/receive/push/unregister.json";

// Location access is denied and a logged-in user is stored before the body runs, so each test can
// start with launch() and then settle(), which lets the launch registration finish before anything
// is checked.
struct PushRegistrationTest : ::testing::Test {
    testing_support::AppTestHarness app;

    void SetUp() override {
        platform::PermissionCenter::current().answer(platform::locationPermissionKind, "denied");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // a user.
        ASSERT_TRUE(app.storeLoggedInUser());
    }
    platform::HeadlessPushRegistrar& registrar() {
        // The cast is to a reference, so it throws std::bad_cast if another kind of registrar is
        // installed.
        return dynamic_cast<platform::HeadlessPushRegistrar&>(platform::RemoteNotifications::current().registrar());
    }
    std::size_t count(const char* path) { return app.requests(path).size(); }
};

TEST_F(PushRegistrationTest, aLaunchOfAUserWhoLoggedInBeforeRegistersTheHexTokenWithTheTrackingService) {
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.settle());
    const auto requests = app.requests(registerPath);
    ASSERT_EQ(requests.size(), 1u);
    const std::string token = SettingsStore::rvn_deviceToken().value_or("");
    EXPECT_EQ(token.size(), 64u);
    // An empty token would be found in any body; the length check above, 64 hex digits or 32
    // bytes, is what gives this search its meaning.
    EXPECT_NE(requests[0].body.find(token), std::string::npos);
    EXPECT_NE(requests[0].body.find("ravnor"), std::string::npos);
    EXPECT_EQ(app.delegate().deviceToken(), token);
    EXPECT_EQ(app.delegate().localeLang().size(), 2u);
    EXPECT_TRUE(SettingsStore::rvn_isPushActivated());
}

TEST_F(PushRegistrationTest, aFailureWith3010KeepsTheTokenAndAnotherCodeUnregistersAndForgetsIt) {
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.settle());
    const auto token = SettingsStore::rvn_deviceToken();
    ASSERT_TRUE(token);

    // With 3010 the activated flag falls but the token stays and nothing is sent to the unregister
    // path.
    registrar().setFailureCode(3010);
    PushRegistration::registerForRemoteNotifications();
    ASSERT_TRUE(app.settle());
    EXPECT_FALSE(SettingsStore::rvn_isPushActivated());
    EXPECT_EQ(SettingsStore::rvn_deviceToken(), token);
    EXPECT_EQ(count(unregisterPath), 0u);

    // The token kept by the 3010 step is still stored here, so this failure has something to
    // unregister. The request count is cumulative: 0 after the first failure, 1 after this one.
    registrar().setFailureCode(3000);
    PushRegistration::registerForRemoteNotifications();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(count(unregisterPath), 1u);
    EXPECT_EQ(SettingsStore::rvn_deviceToken(), std::nullopt);
}

TEST_F(PushRegistrationTest, noticesSwitchedOffUnregisterOnceAtTheNextActivation) {
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.settle());
    ASSERT_TRUE(SettingsStore::rvn_isPushActivated());

    platform::NotificationAuthorization::current().answer(platform::NotificationAuthorization::State::denied);
    platform::Application& application = platform::Application::sharedApplication();
    // Three rounds show that the unregister request is not repeated: the flag is already down
    // after the first activation, and the count must still be 1 after the third.
    for (int i = 0; i < 3; ++i) {
        application.resignActive();
        application.becomeActive();
        ASSERT_TRUE(app.settle());
    }
    EXPECT_EQ(count(unregisterPath), 1u);
    EXPECT_FALSE(SettingsStore::rvn_isPushActivated());
    EXPECT_TRUE(SettingsStore::rvn_deviceToken()) << "the token text stays stored";
}

TEST_F(PushRegistrationTest, theFetchCompletionOfAMessageIsCalledOnceOnEveryPath) {
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.settle());
    auto& remote = platform::RemoteNotifications::current();
    // Taking the results also empties the list, so whatever the launch left behind is not counted
    // below.
    remote.takeFetchResults();
    using R = platform::BackgroundFetchResult;
    // Location access denied: the update stops early.
    remote.deliver({{"locationUpdated", true}});
    remote.deliver({{"locationUpdated", false}});
    remote.deliver({{"aps", {{"badge", 1}}}});
    remote.performBackgroundFetch();
    ASSERT_TRUE(app.settle());
    // Four triggers were queued before one settle, so exactly four entries means each completion
    // ran once, including those of messages that ask for no update.
    EXPECT_EQ(remote.takeFetchResults(), (std::vector<R>{R::noData, R::noData, R::noData, R::noData}));

    platform::PermissionCenter::current().answer(platform::locationPermissionKind, "always");
    app.carrier().addFault("/api/receive/locations/list.json", {sandbox::Fault::Kind::Status, 503});
    // The two deliveries are settled one at a time so that the first meets the 503 and the second
    // finds the service answering, which fixes the order failed, newData.
    remote.deliver({{"locationUpdated", true}});
    ASSERT_TRUE(app.settle());
    remote.deliver({{"locationUpdated", true}});
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(remote.takeFetchResults(), (std::vector<R>{R::failed, R::newData}));
}

}  // namespace
