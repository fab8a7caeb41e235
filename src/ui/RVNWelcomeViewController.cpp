/*
 * Builds the welcome screen in code and lays out its pictures. loadView makes the views,
 * viewDidLoad connects the scroll delegate and the offline notification and styles the buttons,
 * and layOutPictures refills the scroll view at each appearance and rotation. Scrolling feeds back
 * into the page control through scrollViewDidScroll. isAppOffline_ steers both buttons: an offline
 * notification sets it, and while it is set a tap shows an alert whose try-again button posts a
 * retry and clears it.
 */
#include "ui/RVNWelcomeViewController.h"

#include <algorithm>

#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "app/DeviceModel.h"
#include "app/LocalizedText.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/Button.h"
#include "platform/screen/ImageView.h"
#include "platform/screen/LayoutConstraint.h"
#include "platform/screen/ScrollView.h"
#include "platform/screen/Window.h"
#include "ui/RVNWelcomePageControl.h"

namespace {

// The buttons' size: a tablet's artwork is larger, and so are its buttons.
struct ButtonMetrics {
    // Buttons sit at the top of this strip, so 60 leaves 16 points free below a 44-point button;
    // the tablet's 72 and 56 leave the same.
    double areaHeight;
    double height;
    double maximumWidth;
};
constexpr ButtonMetrics phoneButtons{60, 44, 240};
constexpr ButtonMetrics tabletButtons{72, 56, 300};
constexpr double buttonMargin = 16;
constexpr double pageControlHeight = 37;
constexpr platform::EdgeInsets registerButtonCapInsets{0, 1, 0, 1};

using Attribute = platform::LayoutConstraint::Attribute;
using Relation = platform::LayoutConstraint::Relation;

const ButtonMetrics& buttonMetrics() {
    const bool tablet = platform::Environment::current().device().userInterfaceIdiom() == platform::UserInterfaceIdiom::pad;
    return tablet ? tabletButtons : phoneButtons;
}

platform::Size screenSize() {
    platform::Screen* screen = platform::Environment::current().mainScreen();
    if (!screen) return {320, 480};
    return {screen->bounds().width, screen->bounds().height};
}

std::shared_ptr<platform::Button> makeButton(const std::string& titleKey, platform::Rect frame) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTitle(localizedString(titleKey));
    return button;
}

}  // namespace

RVNWelcomePictureSet RVNWelcomeViewController::pictureSetForOrientation(platform::InterfaceOrientation orientation) {
    platform::Environment& environment = platform::Environment::current();
    RVNWelcomePictureSet::Device device;
    device.veskoApp = AppConfig::currentConfig().isVeskoApp();
    device.idiom = environment.device().userInterfaceIdiom();
    device.largeTablet =
        DeviceModel::platformType(environment.device(), environment.mainScreen()) == DeviceModel::iPad6Family;
    // With no screen the height stays 0, which matches no phone row and so picks the last one.
    if (platform::Screen* screen = environment.mainScreen()) device.screenHeight = screen->bounds().height;
    return RVNWelcomePictureSet::forDevice(device, orientation);
}

// The members are weak, so the local shared_ptrs keep the views alive only until this returns;
// after that the tree under root does, which setView hands to the controller.
void RVNWelcomeViewController::loadView() {
    const platform::Size size = screenSize();
    auto root = std::make_shared<platform::View>(platform::Rect{{0, 0}, size});
    root->setBackgroundColor(platform::Color::white());

    auto scroll = std::make_shared<platform::ScrollView>(platform::Rect{{0, 0}, size});
    scroll->setPagingEnabled(true);
    // Flexible margins on all sides keep the size and share out a change of the root's size, so
    // the centring done by layOutPictures lasts.
    scroll->setAutoresizingMask(platform::View::flexibleLeftMargin | platform::View::flexibleRightMargin |
                                platform::View::flexibleTopMargin | platform::View::flexibleBottomMargin);
    root->addSubview(scroll);

    const ButtonMetrics& metrics = buttonMetrics();
    // On a 320 by 568 phone the strip starts at 568 - 40 - 60 = 468, and the page control above it
    // at 468 - 37 = 431.
    auto buttonArea = std::make_shared<platform::View>(
        platform::Rect{0, size.height - portraitButtonAreaBottom - metrics.areaHeight, size.width, metrics.areaHeight});
    buttonArea->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleTopMargin);
    // Side by side in the middle; on a wide screen no wider than a thumb's reach.
    const double buttonWidth = std::min((size.width - 3 * buttonMargin) / 2, metrics.maximumWidth);
    // At 320 points each button is (320 - 48) / 2 = 136 wide and left is 16; at 768 on a tablet
    // the cap of 300 applies and left is 76.
    const double left = (size.width - 2 * buttonWidth - buttonMargin) / 2;
    auto login = makeButton(loginTextKey, {left, 0, buttonWidth, metrics.height});
    auto registration = makeButton(registerTextKey, {left + buttonWidth + buttonMargin, 0, buttonWidth, metrics.height});
    for (const auto& button : {login, registration})
        button->setAutoresizingMask(platform::View::flexibleLeftMargin | platform::View::flexibleRightMargin);
    buttonArea->addSubview(login);
    buttonArea->addSubview(registration);
    root->addSubview(buttonArea);

    auto pages = std::make_shared<RVNWelcomePageControl>(
        platform::Rect{0, buttonArea->frame().y() - pageControlHeight, size.width, pageControlHeight});
    root->addSubview(pages);

    // Reads root.bottom = buttonArea.bottom + constant, so a larger constant raises the buttons;
    // willRotateToInterfaceOrientation changes it later.
    auto bottom = platform::LayoutConstraint::make(root, Attribute::bottom, Relation::equal, buttonArea,
                                                   Attribute::bottom, 1, portraitButtonAreaBottom);
    bottom->activate();

    // The controller's own view holds the buttons and these closures, so a strong pointer here
    // would form a cycle and neither would be freed.
    std::weak_ptr<platform::ViewController> weakSelf = weak_from_this();
    auto self = [weakSelf] { return std::static_pointer_cast<RVNWelcomeViewController>(weakSelf.lock()); };
    login->addAction([self](platform::Button&) { if (auto screen = self()) screen->loginButtonTapped(); });
    registration->addAction([self](platform::Button&) { if (auto screen = self()) screen->registerButtonTapped(); });

    login->setAccessibilityIdentifier("loginButton");
    registration->setAccessibilityIdentifier("registerButton");
    scrollView_ = scroll;
    loginButton_ = login;
    registerButton_ = registration;
    pageControl_ = pages;
    buttonViewBottomConstraint_ = bottom;
    setView(root);
}

void RVNWelcomeViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    showingImages_.clear();
    isAppOffline_ = false;
    platform::Application::sharedApplication().setApplicationIconBadgeNumber(0);

    std::weak_ptr<platform::ViewController> weakSelf = weak_from_this();
    // Only records the state; nothing changes on screen until a button is tapped.
    offlineObservation_ = AppEvents::subscribe(AppEvents::offlineNotification, [weakSelf](const auto&) {
        if (auto self = std::static_pointer_cast<RVNWelcomeViewController>(weakSelf.lock())) self->isAppOffline_ = true;
    });
    if (auto scroll = scrollView()) {
        // shared_from_this gives the base controller type, and only a dynamic cast can cross from
        // there to a sibling base class.
        scroll->setDelegate(std::dynamic_pointer_cast<platform::ScrollViewDelegate>(shared_from_this()));
    }
    styleButtons();
}

void RVNWelcomeViewController::styleButtons() {
    auto registration = registerButton();
    auto login = loginButton();
    if (!registration || !login) return;
    if (AppConfig::currentConfig().isVeskoApp()) {
        registration->setBackgroundColor(AppConfig::currentConfig().tintColor());
        registration->setTitle(localizedString(registerTextKey));
        login->setTitle(localizedString(loginTextKey));
    } else {
        registration->setBackgroundImage(
            platform::Image::named(registerButtonImage).resizableWithCapInsets(registerButtonCapInsets));
        registration->setBackgroundImage(
            platform::Image::named(registerButtonActiveImage).resizableWithCapInsets(registerButtonCapInsets),
            platform::Button::State::selected);
    }
    styleAsPill(*registration, *login);
    if (auto pages = pageControl()) pages->setTintColor(AppConfig::currentConfig().tintColor());
}

// Both buttons are capsules: register filled with the brand's colour, log in white with its
// title in that colour, each title in whichever colour reads on its face.
void RVNWelcomeViewController::styleAsPill(platform::Button& registration, platform::Button& login) {
    const platform::Color brand = AppConfig::currentConfig().tintColor().value_or(platform::Color::fromRGB255(0, 110, 200));
    registration.setTitleColor(brand.readableTextColor());
    const platform::Color white = platform::Color::white();
    login.setBackgroundColor(white);
    // A brand colour too pale to read on white is replaced by the colour that reads there.
    login.setTitleColor(platform::Color::contrastRatio(brand, white) >= platform::Color::minimumTextContrast ? brand
                                                                                           : white.readableTextColor());
    for (platform::Button* button : {&registration, &login}) {
        // Half the height makes round ends: 22 for a 44-point button, 28 for a 56-point one. A
        // later change of height needs a new radius.
        button->setCornerRadius(button->frame().height() / 2);
        button->setClipsToBounds(true);
    }
}

void RVNWelcomeViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Repeated at each appearance, since the orientation may have changed while the screen was
    // away; it also returns to the first page.
    layOutPictures(statusBarOrientation());
}

void RVNWelcomeViewController::willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation,
                                                                double duration) {
    platform::ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Uses the orientation about to come, as the window may still report the old one.
    layOutPictures(orientation);
    if (auto bottom = buttonViewBottomConstraint()) {
        bottom->setConstant(platform::isLandscape(orientation) ? landscapeButtonAreaBottom : portraitButtonAreaBottom);
    }
}

platform::InterfaceOrientation RVNWelcomeViewController::statusBarOrientation() const {
    platform::Window* shown = window();
    return shown ? shown->interfaceOrientation() : platform::InterfaceOrientation::portrait;
}

void RVNWelcomeViewController::layOutPictures(platform::InterfaceOrientation orientation) {
    auto scroll = scrollView();
    if (!scroll) return;
    // A copy is walked, because removeFromSuperview changes the scroll view's own list.
    const auto subviews = scroll->subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();

    const RVNWelcomePictureSet set = pictureSetForOrientation(orientation);
    for (int page = 1; page <= set.pages; ++page) {
        // Pages count from 1 but offsets from 0: with a width of 375, page 3 starts at 750.
        auto image = std::make_shared<platform::ImageView>(
            platform::Rect{set.width * (page - 1), 0, set.width, set.height});
        image->setImage(platform::Image::named(set.imageName(page)));
        scroll->addSubview(image);
    }
    // The pictures are centred in the screen, whatever the difference in size.
    const platform::Size room = view()->bounds().size;
    // A set may be smaller than the screen: 320 by 480 in a view of 375 by 812 gives an origin of
    // 27.5 and 166.
    scroll->setFrame({(room.width - set.width) / 2, (room.height - set.height) / 2, set.width, set.height});
    scroll->setContentSize({set.width * set.pages, set.height});
    scroll->setContentOffset({0, 0}, true);
    setEdgesForExtendedLayout(rectEdgeNone);

    // The two indicators are opposites: vertical on an upright tablet, horizontal everywhere else.
    const bool horizontal = !set.tablet || platform::isLandscape(orientation);
    scroll->setShowsHorizontalScrollIndicator(horizontal);
    scroll->setShowsVerticalScrollIndicator(!horizontal);
    if (auto pages = pageControl()) pages->setNumberOfPages(set.pages);
}

void RVNWelcomeViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    auto pages = pageControl();
    const double width = scrollView.bounds().width();
    if (!pages || width <= 0) return;
    // The cast drops the fraction: at width 375, offset 700 is still page 1 and 750 is page 2,
    // counted from 0. The width check above prevents a division by zero.
    pages->setCurrentPage(static_cast<int>(scrollView.contentOffset().x / width));
}

void RVNWelcomeViewController::loginButtonTapped() {
    if (isAppOffline_) {
        showNoInternetAlert();
        return;
    }
    dismissViewControllerAnimated(true);
}

void RVNWelcomeViewController::registerButtonTapped() {
    if (isAppOffline_) {
        showNoInternetAlert();
        return;
    }
    AppEvents::post(AppEvents::loginNotification, this);
    dismissViewControllerAnimated(true);
}

void RVNWelcomeViewController::showNoInternetAlert() {
    // The OK title is the cancel button and takes index 0, so the first further title gets 1, the
    // value of tryAgainButtonIndex. Another title put before it would shift that.
    auto alert = std::make_shared<platform::AlertView>(
        localizedString(alertTitleKey), localizedString(alertTextKey),
        std::dynamic_pointer_cast<platform::AlertViewDelegate>(shared_from_this()), localizedString(alertOkKey),
        std::vector<std::string>{localizedString(alertTryAgainKey)});
    alert->show();
}

void RVNWelcomeViewController::alertViewWillDismissWithButtonIndex(platform::AlertView& /*alertView*/,
                                                                   int buttonIndex) {
    // Closing with OK leaves isAppOffline_ set, so the next tap shows the alert again.
    if (buttonIndex != tryAgainButtonIndex) return;
    AppEvents::post(AppEvents::retryNotification, this);
    // Cleared without waiting for the retry's outcome; a further offline notification sets it
    // again.
    isAppOffline_ = false;
}
