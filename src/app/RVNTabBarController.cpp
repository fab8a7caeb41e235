/*
 * Composes the tab bar in two stages. The first fills it with one navigation stack per storyboard
 * and records each base name in tabNames_ at the index of its stack; the second, when the view
 * loads, goes over those stacks, recolours their pictures and finds their accessibility labels by
 * name. Tabs therefore have to be in place before the view loads. Later, a chosen tab is
 * recognised by its item's tag, and a geofencing request is answered through closures put on the
 * permission screen.
 */
#include "app/RVNTabBarController.h"

#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "app/FatalError.h"
#include "app/RVNGeofencingHandling.h"
#include "app/RVNNoRotationNavigationController.h"
#include "app/SettingsStore.h"
#include "app/StoryboardNames.h"
#include "app/TabLayout.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "platform/screen/Storyboard.h"

namespace {

// Must give the names under which the tab storyboards are registered: "Trakko" becomes
// "Trakko_ipad" on a pad and "Trakko_iphone" on any other idiom.
std::string deviceStoryboardName(const std::string& name) {
    auto idiom = platform::Environment::current().device().userInterfaceIdiom();
    return name + (idiom == platform::UserInterfaceIdiom::pad ? "_ipad" : "_iphone");
}

// A missing storyboard or initial scene ends in a configuration error, so the caller uses the
// result without a null test.
std::shared_ptr<platform::ViewController> initialScreenOfStoryboard(const std::string& name) {
    auto storyboard = platform::Storyboard::storyboardWithName(
        name, platform::Environment::current().device().userInterfaceIdiom());
    if (!storyboard) fatalConfigurationError(name, "storyboard is missing");
    auto screen = storyboard->instantiateInitialViewController();
    if (!screen) fatalConfigurationError(name, "storyboard has no initial screen");
    return screen;
}

}  // namespace

void RVNTabBarController::awakeFromNib() {
    platform::Application::sharedApplication().appearance().applyTo(tabBar());
    addViewControllerWithName(Storyboards::trakko, 0);
    // Without the send tab, Zararodiza and Profile take indices 1 and 2; with it, 2 and 3. The
    // indices rise without a gap because each call appends at the end of the tabs.
    std::size_t next = 1;
    if (AppConfig::currentConfig().shouldShowSendeTab()) {
        addViewControllerWithName(Storyboards::sending, 1);
        next = 2;
    }
    addViewControllerWithName(Storyboards::zararodiza, next);
    addViewControllerWithName(Storyboards::profile, next + 1);
}

void RVNTabBarController::addViewControllerWithName(const std::string& name, std::size_t index) {
    auto screen = initialScreenOfStoryboard(deviceStoryboardName(name));
    auto tabs = viewControllers();
    // An index past the end means append: with 2 tabs, index 5 becomes 2. The name is recorded
    // under the corrected index too, which keeps tabNames_ in step with the tabs.
    if (index > tabs.size()) index = tabs.size();
    // A navigation stack already at the index is kept and only its content changes. Any other kind
    // of screen there makes the cast null, and a new stack takes its place.
    auto stack = index < tabs.size() ? std::dynamic_pointer_cast<platform::NavigationController>(tabs[index]) : nullptr;
    if (!stack) {
        stack = std::make_shared<RVNNoRotationNavigationController>();
        platform::Application::sharedApplication().appearance().applyTo(stack->navigationBar());
        if (index < tabs.size()) {
            tabs[index] = stack;
        } else {
            tabs.push_back(stack);
        }
    }
    stack->setViewControllers({screen}, false);
    styleItem(stack->tabBarItem(), name);
    // The list was edited as a local copy, so a new stack reaches the tab bar only through this
    // call.
    setViewControllers(tabs);
    if (tabNames_.size() <= index) tabNames_.resize(index + 1);
    tabNames_[index] = name;
}

void RVNTabBarController::styleItem(platform::TabBarItem& item, const std::string& name) {
    auto layout = TabLayout::itemForStoryboard(name);
    // A name without a layout leaves the item as it was, with no title, tag or picture set here.
    if (!layout) return;
    item.setTitle(TabLayout::title(*layout));
    item.setTag(layout->tag);
    item.setImage(platform::Image::named(layout->imageName));
    // Needed although it is the same picture: viewDidLoad draws the unselected image from this
    // one.
    item.setSelectedImage(platform::Image::named(layout->imageName));
}

void RVNTabBarController::viewDidLoad() {
    platform::TabBarController::viewDidLoad();
    // shared_from_this requires the controller to be owned by a shared_ptr by now, as it is when
    // the main storyboard makes it. Geofencing receives a weak reference and so does not keep the
    // tab bar alive.
    auto self = std::dynamic_pointer_cast<RVNTabBarController>(shared_from_this());
    RVNGeofencingHandling::shared().setManagerDelegate(std::weak_ptr<GeofencingManagerDelegate>(self));
    tabBar().setTintColor(AppConfig::currentConfig().tintColor());

    const platform::Color unselected =
        platform::Color::fromRGB255(unselectedRed, unselectedGreen, unselectedBlue);
    const auto& tabs = viewControllers();
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        platform::TabBarItem& item = tabs[index]->tabBarItem();
        // The source is the selected picture, which stays untouched, so the result does not depend
        // on an earlier fill. Rendering as original keeps the bar's tint from replacing the
        // unselected colour.
        item.setImage(item.selectedImage().filledWith(unselected).withRenderingMode(
            platform::Image::RenderingMode::alwaysOriginal));
        item.setIsAccessibilityElement(true);
        item.setAccessibilityLanguage(accessibilityLanguage);
        // A tab without a recorded name or a layout still gets the picture and language, but no
        // label.
        auto layout = index < tabNames_.size() ? TabLayout::itemForStoryboard(tabNames_[index]) : std::nullopt;
        if (layout) item.setAccessibilityLabel(TabLayout::accessibilityLabel(*layout));
    }
}

void RVNTabBarController::tabBarDidSelectItem(platform::TabBar& /*tabBar*/, platform::TabBarItem& item) {
    if (item.tag() == TabLayout::receivedItemTag) {
        AppEvents::post(AppEvents::updatePageNotification, this);
    } else if (item.tag() == TabLayout::sentItemTag) {
        AppEvents::post(AppEvents::updateSendePageNotification, this);
    }
}

void RVNTabBarController::geofencingManagerRequiresAuthorization(GeofencingManager* /*manager*/,
                                                                 std::function<void(bool)> didAuthorize) {
    auto screen = RVNGeofencingHandling::shared().instantiatePermissionScreen();
    if (!screen) return;
    bool shownBefore = SettingsStore::defaults()
                           .boolValue(SettingsKeys::hasShownGeofencingAskForPermissionScreen)
                           .value_or(false);
    if (!shownBefore) {
        platform::ViewController& permission = screen->permissionViewController();
        // A permission screen that sits in a navigation controller is presented together with it;
        // otherwise the screen is presented alone.
        std::shared_ptr<platform::ViewController> presented = permission.navigationController();
        if (!presented) presented = permission.shared_from_this();
        if (auto selected = selectedViewController()) selected->presentViewController(presented, true);
    }
    // The screen stores these closures, so a strong reference inside them would form a cycle and
    // the screen would never be freed.
    std::weak_ptr<GeofencingPermissionScreen> weakScreen = screen;
    screen->setDidAllowClosure([weakScreen, didAuthorize] {
        // On consent the answer goes out while the screen is still up; on refusal, below, the
        // screen is dismissed first and the answer follows.
        if (didAuthorize) didAuthorize(true);
        if (auto permission = weakScreen.lock()) permission->permissionViewController().dismissViewControllerAnimated(true);
    });
    screen->setDidNotAllowClosure([weakScreen, didAuthorize] {
        if (auto permission = weakScreen.lock()) permission->permissionViewController().dismissViewControllerAnimated(true);
        if (didAuthorize) didAuthorize(false);
    });
}
