/*
 * Sets up and drives the scanner for the tests derived from this fixture. SetUp puts a plain root
 * screen in a visible window and starts recording the scan events into posted; presentScanner then
 * shows the scanner over that root. The remaining helpers choose what the camera sees and turn the
 * recorded analytics hits into strings that can be compared. Time moves only when the test queue
 * is advanced.
 */
#include "scanner/ScannerTest.h"

#include "app/AppEvents.h"
#include "platform/Device.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/StillImageCamera.h"
#include "platform/outside/HeadlessAnalytics.h"
#include "platform/outside/OutsidePackages.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "scanner/ScannerStoryboards.h"
#include "support/TestPictureSet.h"

namespace scanner_test {

void ScannerTest::SetUp() {
    platform::OutsidePackages::current().analytics().trackerWithTrackingId("UA-TEST");
    // Needed before presentScanner, which asks for these storyboards by name.
    ScannerStoryboards::registerScannerStoryboards();
    platform::Cameras::current().camera().setAuthorizationStatus(platform::CameraAuthorization::authorized);
    window = std::make_shared<platform::Window>(platform::ScreenEnvironment::current(), platform::Size{375, 667});
    root = std::make_shared<platform::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    for (const char* name : {AppEvents::barcodeScanNotification, AppEvents::barcodeScanInSendeNotification}) {
        // The name is captured by value because the loop variable is gone when an event arrives.
        // The subscriptions member is declared after posted, so it is destroyed first, before the
        // list the callbacks write to.
        subscriptions.push_back(AppEvents::subscribe(name, [this, name](const platform::Notification& notification) {
            // A notification without a package ID is recorded with an empty string, so it shows up
            // as a mismatch in the test.
            posted.push_back({name, notification.userInfo.value(AppEvents::packageIDKey, std::string()),
                              notification.sender, test.clock().now()});
        }));
    }
}

std::shared_ptr<RVNBarcodeScanningViewController> ScannerTest::presentScanner() {
    // Read at each call, so a test that wants the tablet scene sets the device kind beforehand.
    const bool tablet = platform::Environment::current().device().userInterfaceIdiom() == platform::UserInterfaceIdiom::pad;
    auto storyboard = platform::ScreenEnvironment::current().storyboard(tablet ? ScannerStoryboards::tabletStoryboard
                                                                               : ScannerStoryboards::phoneStoryboard);
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(storyboard->instantiateViewControllerWithIdentifier(
        tablet ? ScannerStoryboards::tabletScene : ScannerStoryboards::phoneScene));
    auto scanner = std::dynamic_pointer_cast<RVNBarcodeScanningViewController>(stack->topViewController());
    // The navigation stack is presented, not the scanner itself, which is its top screen.
    root->presentViewController(stack, true);
    test.queue().advance(platform::ScreenEnvironment::defaultTransitionDuration);
    return scanner;
}

void ScannerTest::showPicture(const platform::GreyImage& image) {
    // The picture is copied, so the caller's image need not outlive the call.
    platform::Cameras::current().camera().showStillImage(std::make_shared<platform::GreyImage>(image));
}

void ScannerTest::showPicture(const std::string& testPictureName) {
    for (const auto& picture : TestPictureSet::pictures()) {
        if (picture.name == testPictureName) return showPicture(picture.image);
    }
    // FAIL leaves this helper only; the calling test goes on with a recorded failure and the
    // camera's previous picture.
    FAIL() << "no test picture " << testPictureName;
}

std::vector<std::string> ScannerTest::events() const {
    std::vector<std::string> described;
    for (const auto& hit : platform::OutsidePackages::current().headlessAnalytics()->hits()) {
        // An empty label leaves a trailing slash, as in "Skanning/Skanner lukket uten treff/".
        if (hit.kind == platform::AnalyticsHit::Kind::event) described.push_back(hit.category + "/" + hit.action + "/" + hit.label);
    }
    return described;
}

std::vector<std::string> ScannerTest::screenViews() const {
    std::vector<std::string> names;
    for (const auto& hit : platform::OutsidePackages::current().headlessAnalytics()->hits()) {
        if (hit.kind == platform::AnalyticsHit::Kind::screenView) names.push_back(hit.screenName());
    }
    return names;
}

// Whatever root presents counts, and in these tests that is the scanner's navigation stack.
bool ScannerTest::scannerPresented() const { return root->presentedViewController() != nullptr; }

}  // namespace scanner_test
