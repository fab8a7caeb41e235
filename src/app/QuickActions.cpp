/*
 * Maps shortcut types to their display data and to timed steps on the main queue. Callers look up
 * a definition for the title, icon and analytics key, then call schedule, which selects a tab and
 * posts an application event after it. Delayed steps carry copies of what they need, so the
 * Context may be gone when they run, though its queue must live on.
 */
#include "app/QuickActions.h"

#include "app/AnalyticsKeys.h"
#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "platform/MainQueue.h"
#include "platform/screen/TabBarController.h"

namespace QuickActions {
namespace {

// A type listed here also needs a branch in schedule; without one it would be shown and tracked
// but do nothing.
constexpr Definition definitions[] = {
    {find, "SHORTCUT_ITEM_FIND_PICKUP_POINT", "3D_pin", AnalyticsKeys::quickActionFindPickupPoint},
    {sendPackage, "SHORTCUT_ITEM_SEND_PACKAGE", "3D_send", AnalyticsKeys::quickActionSendPackage},
    {scan, "SHORTCUT_ITEM_SCAN_PACKAGE", "3D_scan", AnalyticsKeys::quickActionScanBarcode},
    {search, "SHORTCUT_ITEM_SEARCH_PACKAGE", "3D_search", AnalyticsKeys::quickActionSearchPackage},
    {signIn, "SHORTCUT_ITEM_SIGN_IN", "3D_login", AnalyticsKeys::quickActionSignIn},
};

// The controller may be gone when a delayed step runs, hence the lock. A tab that is already
// selected is not set again.
void selectTab(const std::weak_ptr<platform::TabBarController>& tabs, std::size_t index) {
    auto controller = tabs.lock();
    if (controller && controller->selectedIndex() != index) controller->setSelectedIndex(index);
}

void selectTabAfter(const Context& context, double delay, std::size_t index) {
    context.queue.postAfter(delay, [tabs = context.tabs, index] { selectTab(tabs, index); });
}

void postAfter(const Context& context, double delay, const char* event) {
    // The event name is captured as a bare pointer, so it must be a constant that outlives the
    // delay.
    context.queue.postAfter(delay, [event, sender = context.sender] { AppEvents::post(event, sender); });
}

double scanDelay(platform::NetworkStatus network) {
    return network == platform::NetworkStatus::reachableViaWiFi ? 0.3 : 0.5;
}

// WiFi waits 1 second and mobile data 3; no connection falls through to 0.5, the shortest of them.
double searchDelay(platform::NetworkStatus network) {
    switch (network) {
        case platform::NetworkStatus::reachableViaWiFi: return 1.0;
        case platform::NetworkStatus::reachableViaWWAN: return 3.0;
        case platform::NetworkStatus::notReachable: break;
    }
    return 0.5;
}

}  // namespace

std::optional<Definition> definitionForType(const std::string& type) {
    for (const Definition& definition : definitions) {
        if (type == definition.type) return definition;
    }
    return std::nullopt;
}

platform::ShortcutItem item(const std::string& type) {
    auto definition = definitionForType(type);
    // An unknown type still gives an item, with empty title and icon.
    if (!definition) return platform::ShortcutItem::withType(type, "", "");
    return platform::ShortcutItem::withType(type, localizedString(definition->titleKey), definition->iconImageName);
}

std::vector<platform::ShortcutItem> loggedInItems(bool veskoApp) {
    if (veskoApp) return {item(find), item(scan), item(search)};
    return {item(find), item(sendPackage), item(scan), item(search)};
}

std::vector<platform::ShortcutItem> loggedOutItems() { return {item(signIn)}; }

bool schedule(const std::string& type, const Context& context) {
    if (type == find) {
        // The tab changes at 0.5 seconds and the event follows at 1.0, so the finder tab is
        // selected before its search bar is addressed.
        selectTabAfter(context, 0.5, finderTab);
        postAfter(context, 1.0, AppEvents::searchBarTapFromQuickActionNotification);
    } else if (type == sendPackage) {
        selectTabAfter(context, 0.5, sendTab);
        postAfter(context, context.applicationActive ? 1.5 : 2.0, AppEvents::sendPackageFromQuickActionNotification);
    } else if (type == scan) {
        // Scan and search switch the tab at once, within this call; only their event waits.
        selectTab(context.tabs, receivedTab);
        postAfter(context, scanDelay(context.network), AppEvents::showBarcodeScannerFromQuickActionNotification);
    } else if (type == search) {
        selectTab(context.tabs, receivedTab);
        postAfter(context, searchDelay(context.network), AppEvents::searchPackageFromQuickActionNotification);
    } else if (type == signIn) {
        // Needs no tab and no delay, but still goes through the queue rather than being posted
        // within this call.
        context.queue.post([sender = context.sender] { AppEvents::post(AppEvents::signinNotification, sender); });
    } else {
        return false;
    }
    return true;
}

}  // namespace QuickActions
