#include "notifications/AskForGeofencingPermissionViewController.h"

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
constexpr double circlesTop = 40;
constexpr double margin = 20;
constexpr double buttonHeight = 48;
constexpr double textHeight = 120;

platform::Size screenSize() {
    platform::Screen* screen = platform::Environment::current().mainScreen();
    if (!screen) return {320, 480};
    return {screen->bounds().width, screen->bounds().height};
}

platform::Rect centred(double centreX, double centreY, double diameter) {
    return {centreX - diameter / 2, centreY - diameter / 2, diameter, diameter};
}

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

void AskForGeofencingPermissionViewController::registerStoryboard() {
    auto storyboard = std::make_shared<platform::Storyboard>(storyboardName);
    storyboard->addScene(sceneIdentifier, [] {
        return std::make_shared<platform::NavigationController>(
            std::make_shared<AskForGeofencingPermissionViewController>());
    });
    storyboard->setInitialScene(sceneIdentifier);
    platform::Storyboard::registerStoryboard(storyboard);
}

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
    const double centreX = size.width / 2;
    const double centreY = circlesTop + circleDiameter / 2;

    concentricCircleView_ = std::make_shared<ConcentricCircleView>(centred(centreX, centreY, circleDiameter));
    concentricCircleView_->setBackgroundColor(withAlpha(tint(), 0.12));
    radiusCircleView_ = std::make_shared<ResizingCircleView>(centred(centreX, centreY, radiusDiameter));
    radiusCircleView_->setBackgroundColor(withAlpha(tint(), 0.25));
    circleView_ = std::make_shared<platform::View>(centred(centreX, centreY, pointDiameter));
    circleView_->setBackgroundColor(tint());
    packageImageView_ = std::make_shared<platform::ImageView>(centred(centreX, centreY, imageSize));
    packageImageView_->setImage(platform::Image::named(packageImageName));
    root->addSubview(packageImageView_);
    root->addSubview(concentricCircleView_);
    root->addSubview(radiusCircleView_);
    root->addSubview(circleView_);

    const double textTop = circlesTop + circleDiameter + margin;
    auto text = std::make_shared<platform::Label>(platform::Rect{margin, textTop, size.width - 2 * margin, textHeight});
    text->setText(localizedString(textKey));
    text->setNumberOfLines(0);
    text->setTextAlignment(platform::TextAlignment::center);
    root->addSubview(text);

    const double buttonsTop = textTop + textHeight + margin;
    acceptButton_ = std::make_shared<platform::Button>(platform::Rect{margin, buttonsTop, size.width - 2 * margin, buttonHeight});
    declineButton_ = std::make_shared<platform::Button>(
        platform::Rect{margin, buttonsTop + buttonHeight + margin / 2, size.width - 2 * margin, buttonHeight});
    acceptButton_->setAccessibilityIdentifier("acceptButton");
    declineButton_->setAccessibilityIdentifier("declineButton");
    declineButton_->setTitle(localizedString(declineKey));
    declineButton_->setTitleColor(tint());
    root->addSubview(acceptButton_);
    root->addSubview(declineButton_);

    std::weak_ptr<platform::ViewController> weakSelf = weak_from_this();
    auto self = [weakSelf] { return std::static_pointer_cast<AskForGeofencingPermissionViewController>(weakSelf.lock()); };
    acceptButton_->addAction([self](platform::Button&) { if (auto screen = self()) screen->didTapAllow(); });
    declineButton_->addAction([self](platform::Button&) { if (auto screen = self()) screen->didTapNotAllow(); });
    setView(root);
}

void AskForGeofencingPermissionViewController::viewDidLoad() {
    RVNTrackedViewController::viewDidLoad();
    rvn_setAnalyticsScreenNameWithKey(AnalyticsKeys::geofencingScreen);
    setTitle(localizedString(titleKey));
    acceptButton_->setTitle(localizedString(acceptKey));
    acceptButton_->setBackgroundColor(tint());
    acceptButton_->setTitleColor(platform::Color::white());
    acceptButton_->setCornerRadius(acceptButton_->frame().height() / 2);
    circleView_->setCornerRadius(circleView_->frame().width() / 2);
    radiusCircleView_->setCornerRadius(radiusCircleView_->frame().width() / 2);
    concentricCircleView_->layoutSubviews();
    concentricCircleView_->startAnimating();
    radiusCircleView_->startAnimation();
    view()->bringSubviewToFront(packageImageView_);
}

void AskForGeofencingPermissionViewController::viewWillAppear(bool animated) {
    RVNTrackedViewController::viewWillAppear(animated);
    SettingsStore::setBool(SettingsKeys::hasShownGeofencingAskForPermissionScreen, true);
}

void AskForGeofencingPermissionViewController::didTapAllow() {
    if (didAllowClosure_) didAllowClosure_();
}

void AskForGeofencingPermissionViewController::didTapNotAllow() {
    if (didNotAllowClosure_) didNotAllowClosure_();
}
