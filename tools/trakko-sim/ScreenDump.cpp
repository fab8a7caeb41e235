/*
 * Writes the state of the screens into the dump: addTo finds the tab screen once, then gathers
 * tabs, presented screens, alerts and bar states through small helpers that return JSON.
 * ScreenLocator finds the screens and ScreenDescription describes them. The code only reads, and a
 * missing window, tab screen or navigation stack gives null, false or an empty list instead of a
 * failure.
 */
#include "ScreenDump.h"

#include "ScreenDescription.h"
#include "ScreenLocator.h"
#include "platform/Application.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/Window.h"

namespace sim::ScreenDump {
namespace {

using nlohmann::json;

// A tab without a visible title is named by its accessibility label, so an icon-only tab can still
// be told apart.
json tabTitle(platform::ViewController& tab) {
    const platform::TabBarItem& item = tab.tabBarItem();
    return item.title().empty() ? item.accessibilityLabel() : item.title();
}

json tabs(const std::shared_ptr<platform::TabBarController>& tabScreen) {
    json list = json::array();
    if (!tabScreen) return list;
    for (const auto& tab : tabScreen->viewControllers()) {
        list.push_back({{"title", tabTitle(*tab)}, {"stack", describeStack(*tab)}});
    }
    return list;
}

// Shares the presented chain with alerts(): alert controllers are left out here and listed there,
// so a screen of the chain appears in exactly one of the two lists.
json presented() {
    json list = json::array();
    for (const auto& screen : ScreenLocator::presentedChain()) {
        if (!std::dynamic_pointer_cast<platform::AlertController>(screen)) list.push_back(describeScreen(*screen));
    }
    return list;
}

// Joins two sources: first the alert controllers of the presented chain, then the alert views of
// the environment, which are not screens and so never appear in that chain. An alert view
// therefore comes after every controller in the list.
json alerts() {
    json list = json::array();
    for (const auto& screen : ScreenLocator::presentedChain()) {
        auto alert = std::dynamic_pointer_cast<platform::AlertController>(screen);
        if (!alert) continue;
        json buttons = json::array();
        for (const auto& action : alert->actions()) buttons.push_back(action->title());
        list.push_back({{"title", alert->title()}, {"message", alert->message()}, {"buttons", buttons}});
    }
    for (const auto& alert : platform::ScreenEnvironment::current().visibleAlertViews()) {
        json buttons = json::array();
        for (int index = 0; index < alert->numberOfButtons(); ++index) buttons.push_back(alert->buttonTitleAtIndex(index));
        json fields = json::array();
        for (int index = 0; index < alert->numberOfTextFields(); ++index) {
            const auto field = alert->textFieldAtIndex(index);
            fields.push_back({{"placeholder", field->placeholder()}, {"text", field->text()}});
        }
        json entry = {{"title", alert->title()}, {"message", alert->message()}, {"buttons", buttons}};
        if (!fields.empty()) entry["fields"] = std::move(fields);  // only alerts that take text
        list.push_back(std::move(entry));
    }
    return list;
}

// Null means there is no tab screen or its view is not loaded, which differs from false, a bar
// that shows. The loaded check comes first because the last test needs the view's height.
json tabBarHidden(const std::shared_ptr<platform::TabBarController>& tabScreen) {
    if (!tabScreen || !tabScreen->isViewLoaded()) return nullptr;
    const platform::TabBar& bar = tabScreen->tabBar();
    // A bar can be out of sight without its hidden flag: fully transparent, or moved down. In a
    // view 800 high, a bar at y 800 counts as hidden and one at y 751 does not.
    return bar.isHidden() || bar.alpha() <= 0 || bar.frame().y() >= tabScreen->view()->bounds().height();
}

json navigationBarHidden() {
    auto stack = ScreenLocator::frontmostNavigationController();
    return stack ? json(stack->isNavigationBarHidden()) : json(nullptr);
}

const char* statusBar() {
    return platform::Application::sharedApplication().statusBarStyle() ==
                   platform::Application::StatusBarStyle::lightContent
               ? "lightContent"
               : "default";
}

}  // namespace

void addTo(json& dump) {
    const auto tabScreen = ScreenLocator::tabScreen();
    // Null covers both no tab screen and no selection; the first tab is reported as 0, so readers
    // must tell 0 from null.
    dump["selectedTab"] = tabScreen && tabScreen->selectedIndex() != platform::TabBarController::noSelection
                              ? json(tabScreen->selectedIndex())
                              : json(nullptr);
    dump["tabs"] = tabs(tabScreen);
    dump["presented"] = presented();
    dump["alerts"] = alerts();
    dump["tabBarHidden"] = tabBarHidden(tabScreen);
    dump["navigationBarHidden"] = navigationBarHidden();
    dump["statusBar"] = statusBar();
    platform::Window* window = ScreenLocator::window();
    dump["transitionRunning"] = window != nullptr && window->transitions().isRunning();
}

}  // namespace sim::ScreenDump
