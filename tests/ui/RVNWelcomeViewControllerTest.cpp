/*
 * Checks the welcome screen on simulated devices: which pictures a brand, model and orientation
 * give, how they are laid out, and what the two buttons do online and offline. The picture choice
 * is tested directly from a table, the rest through show(), which sets up the device first and
 * then presents the screen over a plain controller. A closed screen is therefore seen as that
 * controller presenting nothing. Animations and queued work run on the test's queue, so results of
 * a dismissal are checked after the queue has been advanced.
 */
#include "ui/RVNWelcomeViewController.h"

#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "app/LocalizedText.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Screen.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/Button.h"
#include "platform/screen/ImageView.h"
#include "platform/screen/LayoutConstraint.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/ScrollView.h"
#include "platform/screen/Window.h"
#include "support/TestEnvironment.h"
#include "ui/RVNWelcomePageControl.h"

namespace {

using Idiom = platform::UserInterfaceIdiom;
using Orientation = platform::InterfaceOrientation;

// Makes the current environment look like the given device. The brand is chosen by the
// configuration name placed in the bundle's info dictionary, so the override has to be set before
// readConfig() runs. It changes whichever environment is current, so a test that needs another
// brand can create a second environment and call this again.
void useDevice(bool veskoApp, Idiom idiom, const std::string& model, platform::Screen::Size screen) {
    auto& environment = platform::Environment::current();
    environment.bundle().setInfoDictionaryOverride(BuildSettings::configFilename,
                                                   veskoApp ? "VeskoConfig" : "RavnorConfig");
    AppConfig::currentConfig().readConfig();
    environment.device().setUserInterfaceIdiom(idiom);
    environment.device().setModelIdentifier(model);
    environment.setMainScreen(std::make_unique<platform::Screen>(screen));
}

TEST(RVNWelcomePictureSets, dependOnBrandDeviceAndOrientation) {
    struct Case {
        bool veskoApp;
        Idiom idiom;
        const char* model;
        platform::Screen::Size screen;
        Orientation orientation;
        const char* firstImage;
        int pages;
        double width;
        double height;
    };
    // Phone sets ignore the orientation: iPhone7,1 held in landscape still expects 414 by 736.
    // Tablet sets swap their sides with it. The model can outweigh the screen, as iPad6,3 expects
    // 1024 by 1366 pictures on a 768 by 1024 screen. Models without a set of their own fall back:
    // iPhone9,9 to the iphone4 pictures at 320 by 480, and iPad16,1 to the plain portrait ones.
    // Only the main brand's phones have five pages; the other rows have four.
    const Case cases[] = {
        {false, Idiom::phone, "iPhone7,2", {375, 667}, Orientation::portrait, "iphone6-bilde1", 5, 375, 667},
        {false, Idiom::phone, "iPhone6,1", {320, 568}, Orientation::portrait, "iphone5-bilde1", 5, 320, 568},
        {false, Idiom::phone, "iPhone7,1", {414, 736}, Orientation::landscapeLeft, "iphone6plus-bilde1", 5, 414, 736},
        {false, Idiom::phone, "iPhone3,1", {320, 480}, Orientation::portrait, "iphone4-bilde1", 5, 320, 480},
        {false, Idiom::phone, "iPhone9,9", {390, 844}, Orientation::portrait, "iphone4-bilde1", 5, 320, 480},
        {true, Idiom::phone, "iPhone7,2", {375, 667}, Orientation::portrait, "vesko-iphone6-bilde1", 4, 375, 667},
        {true, Idiom::phone, "x86_64", {320, 568}, Orientation::portrait, "vesko-iphone5-bilde1", 4, 320, 568},
        {true, Idiom::phone, "iPhone7,1", {414, 736}, Orientation::portrait, "vesko-iphone6plus-bilde1", 4, 414, 736},
        {true, Idiom::phone, "iPhone4,1", {320, 480}, Orientation::portrait, "vesko-iphone4-bilde1", 4, 320, 480},
        {true, Idiom::pad, "iPad4,1", {768, 1024}, Orientation::landscapeRight, "vesko-ipad-l-bilde1", 4, 1024, 768},
        {true, Idiom::pad, "iPad4,1", {768, 1024}, Orientation::portrait, "vesko-ipad-p-bilde1", 4, 768, 1024},
        {true, Idiom::pad, "iPad6,8", {1024, 1366}, Orientation::landscapeLeft, "vesko-ipadpro-l-bilde1", 4, 1366, 1024},
        {true, Idiom::pad, "iPad6,7", {1024, 1366}, Orientation::portraitUpsideDown, "vesko-ipadpro-p-bilde1", 4, 1024, 1366},
        {false, Idiom::pad, "iPad6,3", {768, 1024}, Orientation::portrait, "trakko-ipadpro-p-bilde1", 4, 1024, 1366},
        {false, Idiom::pad, "iPad6,4", {768, 1024}, Orientation::landscapeRight, "trakko-ipadpro-l-bilde1", 4, 1366, 1024},
        {false, Idiom::pad, "iPad5,3", {768, 1024}, Orientation::portrait, "portrait_bilde1", 4, 768, 1024},
        {false, Idiom::pad, "iPad2,1", {768, 1024}, Orientation::landscapeLeft, "pad_landscape_bilde1", 4, 1024, 768},
        {false, Idiom::pad, "iPad16,1", {768, 1024}, Orientation::portrait, "portrait_bilde1", 4, 768, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firstImage);
        // A new environment for each row keeps the brand, model and screen of one case from
        // reaching the next.
        testing_support::TestEnvironment test;
        useDevice(c.veskoApp, c.idiom, c.model, c.screen);
        const RVNWelcomePictureSet set = RVNWelcomeViewController::pictureSetForOrientation(c.orientation);
        // Picture numbers start at 1, not 0.
        EXPECT_EQ(set.imageName(1), c.firstImage);
        EXPECT_EQ(set.pages, c.pages);
        EXPECT_EQ(set.width, c.width);
        EXPECT_EQ(set.height, c.height);
    }
}

// Members are destroyed in reverse order, so the screen, the controller behind it and the window
// are gone before the environment they were created in. Keep the environment first.
class RVNWelcomeScreen : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;
    std::unique_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> behind;
    std::shared_ptr<RVNWelcomeViewController> welcome;

    void show(bool veskoApp, Idiom idiom, const std::string& model, platform::Screen::Size screen) {
        useDevice(veskoApp, idiom, model, screen);
        // A badge other than zero is set beforehand, so that finding 0 later proves the screen
        // cleared it.
        platform::Application::sharedApplication().setApplicationIconBadgeNumber(7);
        window = std::make_unique<platform::Window>(platform::Size{screen.width, screen.height});
        behind = std::make_shared<platform::ViewController>();
        window->setRootViewController(behind);
        window->makeKeyAndVisible();
        welcome = std::make_shared<RVNWelcomeViewController>();
        ASSERT_TRUE(behind->presentViewController(welcome, false));
        // Runs the work already due after the unanimated presentation, without moving time on, so
        // tests start with a settled screen.
        test.queue().runDue();
    }

    // Lists the names in subview order, which the tests take as page order. A subview that is not
    // an image view appears as "?", so an unexpected view makes the comparison fail instead of
    // being skipped.
    std::vector<std::string> pictureNames() {
        std::vector<std::string> names;
        for (const auto& view : welcome->scrollView()->subviews()) {
            auto image = std::dynamic_pointer_cast<platform::ImageView>(view);
            names.push_back(image ? image->image().name : "?");
        }
        return names;
    }

    // The last visible alert counts as the front one; null means that no alert is showing.
    std::shared_ptr<platform::AlertView> frontAlert() {
        const auto& alerts = platform::ScreenEnvironment::current().visibleAlertViews();
        return alerts.empty() ? nullptr : alerts.back();
    }
};

TEST_F(RVNWelcomeScreen, mainBrandPhoneShowsFivePicturesSideBySide) {
    show(false, Idiom::phone, "iPhone7,2", {375, 667});
    EXPECT_EQ(pictureNames(), (std::vector<std::string>{"iphone6-bilde1", "iphone6-bilde2", "iphone6-bilde3",
                                                        "iphone6-bilde4", "iphone6-bilde5"}));
    const auto& pictures = welcome->scrollView()->subviews();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Each picture starts where the one before it ends, so the third is at x = 2 * 375 = 750.
        EXPECT_EQ(pictures[i]->frame(), (platform::Rect{375.0 * static_cast<double>(i), 0, 375, 667}));
    }
    // Five pages of 375 make 1875. The height equals one picture, which leaves nothing to scroll
    // vertically.
    EXPECT_EQ(welcome->scrollView()->contentSize(), (platform::Size{1875, 667}));
    EXPECT_EQ(welcome->scrollView()->contentOffset(), (platform::Point{0, 0}));
    EXPECT_TRUE(welcome->scrollView()->showsHorizontalScrollIndicator());
    EXPECT_FALSE(welcome->scrollView()->showsVerticalScrollIndicator());
    EXPECT_EQ(welcome->pageControl()->numberOfPages(), 5);
    EXPECT_EQ(welcome->edgesForExtendedLayout(), platform::ViewController::rectEdgeNone);
    EXPECT_EQ(platform::Application::sharedApplication().applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(welcome->showingImages().empty());
}

TEST_F(RVNWelcomeScreen, sisterTabletTurnsBetweenItsLandscapeAndPortraitSets) {
    show(true, Idiom::pad, "iPad4,1", {768, 1024});
    ASSERT_TRUE(window->rotateToInterfaceOrientation(Orientation::landscapeLeft));
    EXPECT_EQ(pictureNames().size(), 4u);
    EXPECT_EQ(pictureNames()[0], "vesko-ipad-l-bilde1");
    // The fourth landscape picture starts after three of 1024, at 3072.
    EXPECT_EQ(welcome->scrollView()->subviews()[3]->frame(), (platform::Rect{3072, 0, 1024, 768}));
    EXPECT_TRUE(welcome->scrollView()->showsHorizontalScrollIndicator());
    EXPECT_FALSE(welcome->scrollView()->showsVerticalScrollIndicator());
    EXPECT_EQ(welcome->buttonViewBottomConstraint()->constant(), 0);

    ASSERT_TRUE(window->rotateToInterfaceOrientation(Orientation::portrait));
    EXPECT_EQ(pictureNames()[0], "vesko-ipad-p-bilde1");
    // Still four after the turn: the portrait pictures replace the landscape ones and are not
    // added to them.
    EXPECT_EQ(welcome->scrollView()->subviews().size(), 4u);
    EXPECT_EQ(welcome->scrollView()->subviews()[1]->frame(), (platform::Rect{768, 0, 768, 1024}));
    // Four portrait pages of 768 also make 3072, the same number as the x position above but
    // reached another way.
    EXPECT_EQ(welcome->scrollView()->contentSize(), (platform::Size{3072, 1024}));
    // Turning the tablet to portrait swaps the two scroll indicators and raises the constraint of
    // the button view from 0 to 40. A phone in portrait keeps the horizontal indicator.
    EXPECT_FALSE(welcome->scrollView()->showsHorizontalScrollIndicator());
    EXPECT_TRUE(welcome->scrollView()->showsVerticalScrollIndicator());
    EXPECT_EQ(welcome->buttonViewBottomConstraint()->constant(), 40);
}

TEST_F(RVNWelcomeScreen, thePageIndicatorFollowsTheScrolling) {
    show(false, Idiom::phone, "iPhone7,2", {375, 667});
    // The offset is 950, and 950 / 375 is about 2.53. Page 2 is expected, so the position is
    // rounded down, not to the nearest page.
    welcome->scrollView()->scrollTo({375 * 2 + 200, 0});
    EXPECT_EQ(welcome->pageControl()->currentPage(), 2);
    // One point short of the second page still counts as page 0.
    welcome->scrollView()->scrollTo({374, 0});
    EXPECT_EQ(welcome->pageControl()->currentPage(), 0);
}

TEST_F(RVNWelcomeScreen, buttonLookPerBrand) {
    show(true, Idiom::phone, "iPhone7,2", {375, 667});
    // The sister brand paints its register button with a plain colour and no picture, while the
    // main brand uses a stretchable picture with a separate one for the selected state.
    EXPECT_EQ(welcome->registerButton()->backgroundColor(), (platform::Color{0, 110 / 255.0, 200 / 255.0, 1}));
    EXPECT_EQ(welcome->registerButton()->title(), localizedString("REGISTER_TEXT"));
    EXPECT_EQ(welcome->loginButton()->title(), localizedString("LOGIN_TEXT"));
    EXPECT_TRUE(welcome->registerButton()->backgroundImage().empty());

    // From here on the second environment is the current one, so show() builds the main brand's
    // screen in it.
    testing_support::TestEnvironment mainBrand;
    show(false, Idiom::phone, "iPhone7,2", {375, 667});
    const platform::EdgeInsets insets{0, 1, 0, 1};
    EXPECT_EQ(welcome->registerButton()->backgroundImage().name, "standard-iPhone");
    EXPECT_EQ(welcome->registerButton()->backgroundImage().capInsets, insets);
    const auto selected = welcome->registerButton()->backgroundImage(platform::Button::State::selected);
    EXPECT_EQ(selected.name, "standard-iPhone-active");
    EXPECT_EQ(selected.capInsets, insets);
    // The second environment is a local and ends with the test body, before the fixture's members
    // do. The screen objects made in it are therefore released by hand first, from the inside out.
    welcome.reset();
    behind.reset();
    window.reset();
}

TEST_F(RVNWelcomeScreen, registerPostsLoginBeforeClosingAndLogInPostsNothing) {
    show(false, Idiom::phone, "iPhone7,2", {375, 667});
    std::vector<bool> presentedWhenPosted;
    auto login = AppEvents::subscribe(AppEvents::loginNotification, [&](const platform::Notification& n) {
        EXPECT_EQ(n.sender, welcome.get());
        // Despite the name of the list, what is stored is whether the screen was already closing
        // when the notification arrived.
        presentedWhenPosted.push_back(welcome->isBeingDismissed());
    });
    welcome->registerButton()->tap();
    // Exactly one entry, and it is false: register posts once, and does so before the dismissal
    // begins.
    EXPECT_EQ(presentedWhenPosted, std::vector<bool>{false});
    // One second is enough for the animated dismissal to finish.
    test.queue().advance(1);
    EXPECT_EQ(behind->presentedViewController(), nullptr);

    // The same controller is presented a second time, which also shows that it can be reused after
    // closing.
    ASSERT_TRUE(behind->presentViewController(welcome, false));
    test.queue().runDue();
    welcome->loginButton()->tap();
    test.queue().advance(1);
    // The count is still 1 from the register button, so logging in closed the screen without
    // posting.
    EXPECT_EQ(presentedWhenPosted.size(), 1u);
    EXPECT_EQ(behind->presentedViewController(), nullptr);
}

TEST_F(RVNWelcomeScreen, offlineButtonsOfferToTryAgainAndTryingAgainGoesBackOnline) {
    show(false, Idiom::phone, "iPhone7,2", {375, 667});
    int retries = 0;
    int logins = 0;
    auto retry = AppEvents::subscribe(AppEvents::retryNotification, [&](const platform::Notification&) { ++retries; });
    auto login = AppEvents::subscribe(AppEvents::loginNotification, [&](const platform::Notification&) { ++logins; });
    // The screen learns of the lost connection through this event alone; the test sets no state on
    // it directly.
    AppEvents::post(AppEvents::offlineNotification);
    EXPECT_TRUE(welcome->isAppOffline());

    // Offline, both buttons lead to the same alert instead of closing the screen.
    for (const auto& button : {welcome->loginButton(), welcome->registerButton()}) {
        button->tap();
        auto alert = frontAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), localizedString("WELCOME_ALERT_NO_INTERNET_TITLE"));
        EXPECT_EQ(alert->message(), localizedString("WELCOME_ALERT_NO_INTERNET_TEXT"));
        EXPECT_EQ(alert->buttonTitleAtIndex(0), localizedString("WELCOME_ALERT_NO_INTERNET_OK_BUTTON_TEXT"));
        EXPECT_EQ(alert->buttonTitleAtIndex(1), localizedString("WELCOME_ALERT_NO_INTERNET_TRY_AGAIN_BUTTON_TEXT"));
        alert->tapButtonAtIndex(0);
        // Lets the alert finish closing, so that the next pass finds its own alert in front and
        // not this one.
        test.queue().advance(1);
    }
    // Button 0 only closes the alert: nothing is posted, the screen stays offline and remains
    // presented.
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(welcome->isAppOffline());
    EXPECT_EQ(behind->presentedViewController(), welcome);

    welcome->loginButton()->tap();
    frontAlert()->tapButtonAtIndex(1);
    // Checked before the queue moves, so trying again must post its event and clear the offline
    // state within the tap itself.
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(welcome->isAppOffline());
    test.queue().advance(1);

    // Back online, the same button closes the screen as usual and raises no alert.
    welcome->loginButton()->tap();
    test.queue().advance(1);
    EXPECT_EQ(behind->presentedViewController(), nullptr);
    EXPECT_EQ(frontAlert(), nullptr);
}

TEST_F(RVNWelcomeScreen, stopsListeningWhenItGoesAway) {
    show(false, Idiom::phone, "iPhone7,2", {375, 667});
    // Watches the controller without keeping it alive, so the test can tell when it is really
    // destroyed.
    std::weak_ptr<RVNWelcomeViewController> gone = welcome;
    welcome->dismissViewControllerAnimated(false);
    // The presenting side has to let go of the screen before the test drops its own reference, or
    // the controller would outlive the reset.
    test.queue().runDue();
    welcome.reset();
    // Expiry shows that neither its event subscriptions nor queued work hold a strong reference to
    // the controller.
    EXPECT_TRUE(gone.expired());
    // Posting afterwards must reach no handler of the destroyed screen; the test passes by getting
    // through this call.
    AppEvents::post(AppEvents::offlineNotification);
}

}  // namespace

namespace {

TEST_F(RVNWelcomeScreen, bothButtonsAreCapsulesWhoseTitlesReadOnTheirFaces) {
    for (const bool veskoApp : {false, true}) {
        SCOPED_TRACE(veskoApp ? "sister brand" : "main brand");
        // Each pass has its own environment, which ends with the loop body.
        testing_support::TestEnvironment brand;
        show(veskoApp, Idiom::phone, "iPhone7,2", {375, 667});
        const auto& tint = *AppConfig::currentConfig().appTintColor();
        // Opacity is fixed at 1 so that the colour can be compared and measured as a solid face.
        const platform::Color brandColor{tint.red, tint.green, tint.blue, 1};
        const struct {
            std::shared_ptr<platform::Button> button;
            platform::Color face;
        } faces[] = {{welcome->registerButton(), brandColor}, {welcome->loginButton(), platform::Color::white()}};
        for (const auto& [button, face] : faces) {
            ASSERT_TRUE(button->titleColor());
            EXPECT_GE(platform::Color::contrastRatio(*button->titleColor(), face), 4.5) << button->title();
            // A radius of half the height turns the short sides into full half circles.
            EXPECT_EQ(button->cornerRadius(), button->frame().height() / 2);
        }
        EXPECT_EQ(welcome->loginButton()->backgroundColor(), platform::Color::white());
        EXPECT_EQ(*welcome->loginButton()->titleColor(), brandColor) << "log in reads in the brand's colour";
        // Releases the screen objects while this pass's environment still exists; left in the
        // fixture, they would outlive it.
        welcome.reset();
        behind.reset();
        window.reset();
    }
}

}  // namespace
