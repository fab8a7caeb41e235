// The scanner in the application: the received-parcels page's "scan" and the scan quick action
// present it; its read reaches the page of the selected tab only.
#include <gtest/gtest.h>

#include "app/AppEvents.h"
#include "platform/camera/Cameras.h"
#include "platform/screen/NavigationController.h"
#include "scanner/RVNBarcodeScanningViewController.h"
#include "support/AppTestHarness.h"
#include "support/TestPictureSet.h"

namespace {

// Launches the whole application with a logged-in user and a camera that already sees the Code 128
// picture, so a presented scanner finds a code without further setup.
class ScannerTabsTest : public ::testing::Test {
protected:
    testing_support::AppTestHarness app;

    void SetUp() override {
        ASSERT_TRUE(app.storeLoggedInUser());
        ASSERT_TRUE(app.launch());
        app.advance(6);
        // Drops what the page recorded during the launch, so the tests see only what follows.
        app.page()->clearRecords();
        platform::Cameras::current().camera().setAuthorizationStatus(platform::CameraAuthorization::authorized);
        for (const auto& picture : TestPictureSet::pictures()) {
            if (picture.name == "code128") {
                platform::Cameras::current().camera().showStillImage(std::make_shared<platform::GreyImage>(picture.image));
            }
        }
    }
    // Gives null when nothing is presented, or when the topmost presented screen is not a
    // navigation stack with the scanner on top. The tests therefore use it as a yes-or-no question
    // too.
    std::shared_ptr<RVNBarcodeScanningViewController> scanner() const {
        const auto presented = app.presented();
        if (presented.empty()) return nullptr;
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(presented.back());
        return std::dynamic_pointer_cast<RVNBarcodeScanningViewController>(stack ? stack->topViewController() : nullptr);
    }
    std::vector<nlohmann::json> searches() const {
        std::vector<nlohmann::json> payloads;
        for (const auto& trigger : app.triggers("search")) payloads.push_back(trigger.payload);
        return payloads;
    }
};

TEST_F(ScannerTabsTest, pageScanOnTheFirstTabSearchesItsPageForTheCode) {
    ASSERT_TRUE(app.page()->sendEvent(10, "scan"));
    // The scanner's animation lasts 0.5 s, so at 0.4 s it is still up and no search may have gone
    // out.
    app.advance(0.4);
    ASSERT_TRUE(scanner());
    EXPECT_TRUE(searches().empty());
    app.advance(1.5);
    EXPECT_FALSE(scanner());
    // Comparing the full list proves a single search with the code as its query.
    EXPECT_EQ(searches(), (std::vector<nlohmann::json>{{{"q", TestPictureSet::code128Text}}}));
}

// Both events are posted; the received-parcels screen acts only while its tab is selected.
TEST_F(ScannerTabsTest, aReadWhileAnotherTabIsSelectedDoesNotSearchTheReceivedParcels) {
    AppEvents::post(AppEvents::showBarcodeScannerFromQuickActionNotification);
    app.advance(0.1);
    ASSERT_TRUE(scanner());
    // The tab changes while the scanner is still up and before its events are posted, so the
    // selection that counts is the one at the time of posting.
    app.tabs()->setSelectedIndex(1);
    app.advance(2);
    EXPECT_FALSE(scanner());
    EXPECT_TRUE(searches().empty());
}

}  // namespace
