/*
 * Builds the geofencing permission screen in code and registers it as a storyboard scene, so that
 * it can be instantiated by name. loadView creates the views and gives them a first layout,
 * viewDidLoad then sets the remaining texts, rounds the shapes from those frames and starts the
 * animations, and later layout passes move everything below the top bars. Button taps go to the
 * closures set by the presenter; the screen does not dismiss itself or ask for the permission.
 */
#include "notifications/AskForGeofencingPermissionViewController.h"

#include <algorithm>

#include "app/AnalyticsKeys.h"
#include "app/AppConfig.h"
#include "app/LocalizedText.h"
#include "app/SettingsStore.h"
#include "notifications/ConcentricCircleView.h"
#include "notifications/ResizingCircleView.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/screen/Button.h"
#include "platform/screen/ImageView.h"
#include "platform/screen/Label.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Storyboard.h"

namespace {

constexpr const char* titleKey = "GEOFENCING_PERMISSION_TITLE";
constexpr const char* textKey = "GEOFENCING_PERMISSION_TEXT";
constexpr const char* acceptKey = "GEOFENCING_BANNER_TEXT";
constexpr const char* declineKey = "GEOFENCING_DECLINE_TEXT";
constexpr double circleDiameter = 220;
constexpr double pointDiameter = 120;
constexpr double radiusDiameter = 170;
constexpr double imageSize = 64;
// The screen shows its title as a heading above the circles: it is presented without a bar.
constexpr double headingTop = 8;
constexpr double headingHeight = 56;
constexpr double headingFontSize = 22;
// 8 + 56 + 12 = 76 points below the top of the content, which leaves a gap of 12 under the
// heading.
constexpr double circlesTop = headingTop + headingHeight + 12;
constexpr double margin = 20;
constexpr double buttonHeight = 48;
constexpr double textHeight = 120;
constexpr double maximumColumnWidth = 480;

// Without a main screen a size of 320 by 480 is used, so loadView can still lay out its views.
platform::Size screenSize() {
    platform::Screen* screen = platform::Environment::current().mainScreen();
    if (!screen) return {320, 480};
    return {screen->bounds().width, screen->bounds().height};
}

// A square frame around the given centre; half its side as corner radius makes it a circle. Centre
// 160, 186 with diameter 120 gives origin 100, 126.
platform::Rect centred(double centreX, double centreY, double diameter) {
    return {centreX - diameter / 2, centreY - diameter / 2, diameter, diameter};
}

// Black stands in when the configuration has no tint colour.
platform::Color tint() {
    const auto& color = AppConfig::currentConfig().appTintColor();
    if (!color) return platform::Color::black();
    return {color->red, color->green, color->blue, color->alpha};
}

platform::Color withAlpha(platform::Color color, double alpha) {
    color.alpha = alpha;
    return color;
}

}  // namespace

// Has to run before instantiateFromStoryboard, which looks the layout up by the same name. The
// scene's factory makes a new screen, wrapped in its own navigation controller, on each call.
void AskForGeofencingPermissionViewController::registerStoryboard() {
    auto storyboard = std::make_shared<platform::Storyboard>(storyboardName);
    storyboard->addScene(sceneIdentifier, [] {
        return std::make_shared<platform::NavigationController>(
            std::make_shared<AskForGeofencingPermissionViewController>());
    });
    storyboard->setInitialScene(sceneIdentifier);
    platform::Storyboard::registerStoryboard(storyboard);
}

// Unwraps the navigation controller that the scene creates and returns its first controller. The
// result is null when the storyboard is not found, the initial scene is not a navigation stack,
// the stack is empty or its first controller has another type.
std::shared_ptr<AskForGeofencingPermissionViewController> AskForGeofencingPermissionViewController::instantiateFromStoryboard() {
    auto storyboard = platform::Storyboard::storyboardWithName(
        storyboardName, platform::Environment::current().device().userInterfaceIdiom());
    auto initial = storyboard ? storyboard->instantiateInitialViewController() : nullptr;
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(initial);
    if (!stack || stack->viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<AskForGeofencingPermissionViewController>(stack->viewControllers().front());
}

void AskForGeofencingPermissionViewController::loadView() {
    const platform::Size size = screenSize();
    auto root = std::make_shared<platform::View>(platform::Rect{{0, 0}, size});
    root->setBackgroundColor(platform::Color::white());
    concentricCircleView_ = std::make_shared<ConcentricCircleView>();
    concentricCircleView_->setBackgroundColor(withAlpha(tint(), 0.12));
    radiusCircleView_ = std::make_shared<ResizingCircleView>();
    radiusCircleView_->setBackgroundColor(withAlpha(tint(), 0.25));
    circleView_ = std::make_shared<platform::View>();
    circleView_->setBackgroundColor(tint());
    packageImageView_ = std::make_shared<platform::ImageView>();
    packageImageView_->setImage(platform::Image::named(packageImageName));
    root->addSubview(packageImageView_);
    root->addSubview(concentricCircleView_);
    root->addSubview(radiusCircleView_);
    root->addSubview(circleView_);

    headingLabel_ = std::make_shared<platform::Label>();
    headingLabel_->setFontSize(headingFontSize);
    headingLabel_->setNumberOfLines(0);
    headingLabel_->setTextAlignment(platform::TextAlignment::center);
    root->addSubview(headingLabel_);

    textLabel_ = std::make_shared<platform::Label>();
    textLabel_->setText(localizedString(textKey));
    textLabel_->setNumberOfLines(0);
    textLabel_->setTextAlignment(platform::TextAlignment::center);
    root->addSubview(textLabel_);

    acceptButton_ = std::make_shared<platform::Button>();
    declineButton_ = std::make_shared<platform::Button>();
    acceptButton_->setAccessibilityIdentifier("acceptButton");
    declineButton_->setAccessibilityIdentifier("declineButton");
    declineButton_->setTitle(localizedString(declineKey));
    declineButton_->setTitleColor(tint());
    root->addSubview(acceptButton_);
    root->addSubview(declineButton_);
    // viewDidLoad derives corner radii from the frames, so they must be set before the first real
    // layout pass. The top bar length is taken as 0 here and corrected in viewDidLayoutSubviews.
    layOutContent(0, size.width);

    // The screen owns the buttons and the buttons own their actions, so a strong capture would
    // form a cycle and keep the screen alive. With the weak pointer, a tap that arrives after the
    // screen is gone does nothing.
    std::weak_ptr<platform::ViewController> weakSelf = weak_from_this();
    auto self = [weakSelf] { return std::static_pointer_cast<AskForGeofencingPermissionViewController>(weakSelf.lock()); };
    acceptButton_->addAction([self](platform::Button&) { if (auto screen = self()) screen->didTapAllow(); });
    declineButton_->addAction([self](platform::Button&) { if (auto screen = self()) screen->didTapNotAllow(); });
    setView(root);
}

// The content starts below the top bars, in a column no wider than a readable line.
void AskForGeofencingPermissionViewController::viewDidLayoutSubviews() {
    RVNTrackedViewController::viewDidLayoutSubviews();
    layOutContent(topLayoutGuideLength(), view()->bounds().width());
}

// Places everything from the top offset and the width alone, so it can be repeated on each layout
// pass. With top 0 and width 320 the circles centre on 160, 186, the text starts at 76 + 220 + 20
// = 316, the accept button at 316 + 120 + 20 = 456 and the decline button at 456 + 48 + 10 = 514.
void AskForGeofencingPermissionViewController::layOutContent(double top, double width) {
    const double centreX = width / 2;
    const double centreY = top + circlesTop + circleDiameter / 2;
    concentricCircleView_->setFrame(centred(centreX, centreY, circleDiameter));
    radiusCircleView_->setFrame(centred(centreX, centreY, radiusDiameter));
    circleView_->setFrame(centred(centreX, centreY, pointDiameter));
    packageImageView_->setFrame(centred(centreX, centreY, imageSize));
    // Width 320 gives a column of 280 with 20 on either side; width 1024 is capped at 480, which
    // leaves 272 on either side.
    const double column = std::min(width - 2 * margin, maximumColumnWidth);
    const double left = (width - column) / 2;
    headingLabel_->setFrame({left, top + headingTop, column, headingHeight});
    const double textTop = top + circlesTop + circleDiameter + margin;
    textLabel_->setFrame({left, textTop, column, textHeight});
    const double buttonsTop = textTop + textHeight + margin;
    acceptButton_->setFrame({left, buttonsTop, column, buttonHeight});
    declineButton_->setFrame({left, buttonsTop + buttonHeight + margin / 2, column, buttonHeight});
}

void AskForGeofencingPermissionViewController::viewDidLoad() {
    RVNTrackedViewController::viewDidLoad();
    rvn_setAnalyticsScreenNameWithKey(AnalyticsKeys::geofencingScreen);
    setTitle(localizedString(titleKey));
    headingLabel_->setText(title());
    acceptButton_->setTitle(localizedString(acceptKey));
    acceptButton_->setBackgroundColor(tint());
    acceptButton_->setTitleColor(platform::Color::white());
    // Half of the fixed height of 48 gives a radius of 24 and fully rounded ends. The radii here
    // need no update on later layouts, since those move the views or change the button's width but
    // keep the circle diameters and the button height.
    acceptButton_->setCornerRadius(acceptButton_->frame().height() / 2);
    circleView_->setCornerRadius(circleView_->frame().width() / 2);
    radiusCircleView_->setCornerRadius(radiusCircleView_->frame().width() / 2);
    // Called directly so that the outer circle is already round when its animation starts, without
    // waiting for a layout pass.
    concentricCircleView_->layoutSubviews();
    concentricCircleView_->startAnimating();
    radiusCircleView_->startAnimation();
    // The image was added before the circles and would otherwise lie beneath them, hidden by the
    // opaque inner one.
    view()->bringSubviewToFront(packageImageView_);
}

void AskForGeofencingPermissionViewController::viewWillAppear(bool animated) {
    RVNTrackedViewController::viewWillAppear(animated);
    // Stored on appearing, not on a tap, so leaving the screen without choosing also counts as
    // having seen it.
    SettingsStore::setBool(SettingsKeys::hasShownGeofencingAskForPermissionScreen, true);
}

void AskForGeofencingPermissionViewController::didTapAllow() {
    // The closure may be empty, and calling an empty std::function would throw.
    if (didAllowClosure_) didAllowClosure_();
}

void AskForGeofencingPermissionViewController::didTapNotAllow() {
    if (didNotAllowClosure_) didNotAllowClosure_();
}
