#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Reachability.h"
#include "platform/ShortcutItem.h"

namespace platform {
class MainQueue;
class TabBarController;
}  // namespace platform

// The home-screen quick actions: their items and the application events each one posts,
// with its delays, on the main queue.
namespace QuickActions {

inline constexpr const char* find = "shortcut.find";
inline constexpr const char* sendPackage = "shortcut.sendpakke";
inline constexpr const char* scan = "shortcut.scan";
inline constexpr const char* search = "shortcut.search";
inline constexpr const char* signIn = "shortcut.signin";

// Fixed tab indices the actions select.
inline constexpr std::size_t receivedTab = 0;
inline constexpr std::size_t sendTab = 1;
inline constexpr std::size_t finderTab = 2;

struct Definition {
    const char* type;
    const char* titleKey;
    const char* iconImageName;
    const char* analyticsActionKey;
};

// The definition of a type; none for a type that is none of the five.
std::optional<Definition> definitionForType(const std::string& type);

// The item of a type, with its localised title; the subtitle is empty.
platform::ShortcutItem item(const std::string& type);
// A logged-in user's items: find, send, scan and search for the main brand; find, scan and
// search for the sister brand.
std::vector<platform::ShortcutItem> loggedInItems(bool veskoApp);
// After a log-out: the sign-in item alone.
std::vector<platform::ShortcutItem> loggedOutItems();

// What the steps depend on, taken when the action arrives.
struct Context {
    platform::MainQueue& queue;
    std::weak_ptr<platform::TabBarController> tabs;
    bool applicationActive = true;
    platform::NetworkStatus network = platform::NetworkStatus::reachableViaWiFi;
    const void* sender = nullptr;
};

// Runs or schedules the action's steps; delays are measured from now. False for an unknown type.
bool schedule(const std::string& type, const Context& context);

}  // namespace QuickActions
