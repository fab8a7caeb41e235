// What the received-parcels screen does at start with the launch data of a push message.
#include "RVNConsignmentTest.h"

#include "app/KDVAppDelegate.h"
#include "platform/screen/TabBarController.h"

namespace consignment_test {
namespace {

// Stores a login, leaves a parcel number and directions on the application delegate, launches the
// app and then moves the test clock to see what the screen did with them. The arguments of
// launchWithPush decide the outcome: the page is told to open the parcel, the second tab is
// selected, a feedback page is loaded, or only the list page appears. The delayed step is due
// after one second, so the tests look at 0.9 s, at 1.1 s, or well after both.
constexpr const char* parcel = "70702005551234567";

class RVNConsignmentLaunchTest : public RVNConsignmentTest {
protected:
    // The launch data push handling leaves on the application delegate.
    void launchWithPush(std::optional<std::string> receive, std::optional<std::string> sent,
                        std::optional<std::string> url = std::nullopt) {
        // The login and the delegate's values have to be in place before launch, because the
        // screen takes them up at its start. A failed ASSERT in this helper leaves the helper
        // only; the calling test runs on.
        ASSERT_TRUE(app.storeLoggedInUser());
        app.delegate().setPackageIDToOpenOnStart(parcel);
        app.delegate().setPackageDirectionOnReceivePackage(std::move(receive));
        app.delegate().setPackageDirectionOnSentPackage(std::move(sent));
        app.delegate().setPackageURLPackage(std::move(url));
        ASSERT_TRUE(app.launch());
    }
};

TEST_F(RVNConsignmentLaunchTest, aReceivedParcelOpensOneSecondAfterTheListPageLoads) {
    launchWithPush("receive", std::nullopt);
    EXPECT_EQ(webView().url(), receivePageAddress());
    app.advance(0.9);
    EXPECT_TRUE(app.triggers("openPackage").empty());

    app.advance(0.2);
    const auto opened = app.triggers("openPackage");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].payload, (nlohmann::json{{"packageId", parcel}}));
}

TEST_F(RVNConsignmentLaunchTest, aLaunchMessageWithoutDirectionOnlyLoadsTheListPage) {
    launchWithPush(std::nullopt, std::nullopt);
    app.advance(2.0);
    EXPECT_EQ(webView().url(), receivePageAddress());
    EXPECT_TRUE(app.triggers("openPackage").empty());
    EXPECT_EQ(app.tabs()->selectedIndex(), 0u);
}

TEST_F(RVNConsignmentLaunchTest, aSentParcelSelectsTheSendTabOneSecondLater) {
    launchWithPush(std::nullopt, "sent");
    app.advance(0.9);
    EXPECT_EQ(app.tabs()->selectedIndex(), 0u);
    app.advance(0.2);
    EXPECT_EQ(app.tabs()->selectedIndex(), 1u);
    EXPECT_TRUE(app.triggers("openPackage").empty());
}

TEST_F(RVNConsignmentLaunchTest, aFeedbackMessageLoadsTheFeedbackPageOfTheTrackingSite) {
    launchWithPush("receive", std::nullopt, "/feedback.html?parcel=70702005551234567");
    app.advance(1.1);
    // The push carries only "/feedback.html?parcel=..." while the request is looked for under
    // "/sporing/receive/feedback.html", so the address is expected to be joined to the site's
    // prefix with its query kept.
    const auto loads = app.requests("/sporing/receive/feedback.html");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].queryValue("parcel"), parcel);
    EXPECT_TRUE(app.triggers("openPackage").empty());
}

TEST_F(RVNConsignmentLaunchTest, aFeedbackAddressThatIsNoAddressIsNotLoaded) {
    // The space keeps this from being a valid address. The shown address is noted first and
    // compared after the one-second mark, so a late load would be noticed, and so would a fall
    // back to opening the parcel.
    launchWithPush("receive", std::nullopt, "/feedback page.html");
    const std::string shown = webView().url();
    app.advance(1.1);
    EXPECT_EQ(webView().url(), shown);
    EXPECT_TRUE(app.triggers("openPackage").empty());
}

}  // namespace
}  // namespace consignment_test
