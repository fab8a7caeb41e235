/*
 * Defines the script commands that drive the application's life cycle, its quick actions, network
 * status and user defaults. Each handler receives the console host and the command's words, checks
 * the words and the current state first, and only then acts on the Application, the host or the
 * defaults. A refusal goes through Arguments::fail, which throws, so nothing after it in the
 * handler runs. The table at the end ties the handlers to their names, usage and help texts.
 */
#include <algorithm>
#include <typeinfo>

#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "app/QuickActions.h"
#include "app/RVNPushHandling.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"

namespace sim {
namespace {

using platform::Application;

// typeid on a reference to a polymorphic object yields its dynamic type, so this is true when
// shared() returns an object of a derived class and false when it is the base class itself.
bool hasPushHandling() { return typeid(RVNPushHandling::shared()) != typeid(RVNPushHandling); }

// Reads the words in any order. A repeated push= or shortcut= replaces the earlier one, and the
// first unknown word ends the command before anything is launched.
platform::ApplicationLaunchOptions launchOptions(const Arguments& arguments) {
    platform::ApplicationLaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments.word(i);
        if (word == "location") {
            // A relaunch for a region event: the process starts in the background.
            options.location = true;
            options.inBackground = true;
        } else if (word.starts_with("push=")) {
            // With exceptions turned off, malformed text gives a discarded value, which is not an
            // object either, so the one check below covers both bad JSON and JSON of another kind.
            auto payload = nlohmann::json::parse(word.substr(5), nullptr, false);
            if (!payload.is_object()) arguments.fail("push= needs a JSON object");
            options.remoteNotification = std::move(payload);
        } else if (word.starts_with("shortcut=") && word.size() > 9) {
            // "shortcut=" has 9 characters. The size test above keeps out an empty type, so a bare
            // "shortcut=" ends up as an unknown launch option.
            options.shortcutItem = QuickActions::item(word.substr(9));
        } else {
            arguments.fail("unknown launch option \"" + word + "\"");
        }
    }
    return options;
}

void launch(ConsoleHost& host, const Arguments& arguments) {
    // Checked before the options are read, so a second launch gets this message even when its
    // words are malformed too.
    if (host.launched()) arguments.fail("the application has already launched (relaunch starts a new run)");
    const auto options = launchOptions(arguments);
    // A notice and not a failure: the launch still goes ahead with the message among its options.
    if (options.remoteNotification && !hasPushHandling()) {
        host.notice("launch: this build has no push handling; the launch message reaches only the lifecycle");
    }
    host.launch(options);
}

// The guard of the state commands. It names the state that was needed, for example "the
// application is not inactive" when active is given while the application is already active.
void requireState(const Arguments& arguments, Application::State state, const char* what) {
    if (Application::sharedApplication().applicationState() != state) arguments.fail(std::string("the application is not ") + what);
}

void foreground(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    requireState(arguments, Application::State::background, "in the background");
    Application::sharedApplication().enterForeground();
}

void background(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    // Unlike the other state commands this one refuses a single state, so it works from both
    // active and inactive.
    if (Application::sharedApplication().applicationState() == Application::State::background) {
        arguments.fail("the application is already in the background");
    }
    Application::sharedApplication().enterBackground();
}

void active(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    requireState(arguments, Application::State::inactive, "inactive");
    Application::sharedApplication().becomeActive();
}

void resign(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    requireState(arguments, Application::State::active, "active");
    Application::sharedApplication().resignActive();
}

void push(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    // The result is dropped; the call is there so that a message that is not a JSON object is
    // still a script error.
    arguments.object(0);
    host.notice("push: not handled: this build has no push handling, the message was dropped");
}

void shortcut(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    Application::sharedApplication().performShortcut(QuickActions::item(arguments.word(0)));
}

void reachability(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    // choice() lets through just these three words, so the last branch below can only mean "none".
    const std::string& kind = arguments.choice(0, {"wifi", "cellular", "none"});
    const auto status = kind == "wifi"       ? platform::NetworkStatus::reachableViaWiFi
                        : kind == "cellular" ? platform::NetworkStatus::reachableViaWWAN
                                             : platform::NetworkStatus::notReachable;
    // Null unless the run has a reachability that can be set, hence the check before use.
    platform::Reachability* scripted = host.scriptedReachability();
    if (!scripted) arguments.fail("this run follows the machine's network (only a --sandbox run can set it)");
    scripted->setStatus(status);
}

// Picks the setter by the JSON type, and the order of the tests counts: is_number() is also true
// for integers, so the integer test comes first. Thus 3 is stored as an integer and 3.0 as a
// double. An empty list passes all_of and is stored as an empty string list, while a mixed list
// such as ["a", 1] or an object is refused.
void writeDefault(platform::UserDefaults& defaults, const std::string& key, const nlohmann::json& value,
                  const Arguments& arguments) {
    if (value.is_null()) {
        defaults.remove(key);
    } else if (value.is_boolean()) {
        defaults.setBool(key, value.get<bool>());
    } else if (value.is_number_integer()) {
        defaults.setInteger(key, value.get<std::int64_t>());
    } else if (value.is_number()) {
        defaults.setDouble(key, value.get<double>());
    } else if (value.is_string()) {
        defaults.setString(key, value.get<std::string>());
    } else if (value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& e) { return e.is_string(); })) {
        defaults.setStringList(key, value.get<std::vector<std::string>>());
    } else {
        arguments.fail("a setting is a boolean, number, string, list of strings or null");
    }
}

void defaults(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    platform::UserDefaults& store = host.environment().userDefaults();
    // The key is taken as the bare word, but the value must be JSON, so an unquoted abc is refused
    // as not JSON.
    writeDefault(store, arguments.word(0), arguments.json(1), arguments);
    // Reached only after a successful write, since a refused value has thrown by then.
    store.synchronize();
}

void relaunch(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    // A Refusal that tests true carries the reason, which becomes the script error; otherwise the
    // new run has begun.
    if (const Refusal refusal = host.relaunch()) arguments.fail(*refusal);
}

}  // namespace

// The flag after the usage text is true for the state commands, push and shortcut. Their handlers
// do not test host.launched() themselves, whereas launch does.
std::vector<CommandSpec> applicationCommands() {
    return {
        {"launch", "launch [push=<json>] [shortcut=<type>] [location]", false, launch,
         "the platform's launch with those launch options, then the first activation"},
        {"foreground", "foreground", true, foreground,
         "the user returns to the application (background, then active)"},
        {"background", "background", true, background,
         "the user leaves the application (to the background)"},
        {"active", "active", true, active,
         "the application becomes active (from inactive)"},
        {"resign", "resign", true, resign,
         "the application resigns active (to inactive)"},
        {"push", "push <json>", true, push,
         "a push message arrives while the application runs"},
        {"shortcut", "shortcut <type>", true, shortcut,
         "the user chooses a quick action while the application runs"},
        {"reachability", "reachability wifi|cellular|none", false, reachability,
         "the network the device has; none makes page loads fail as not connected"},
        {"defaults", "defaults <key> <json>", false, defaults,
         "writes a user-defaults value (null removes it)"},
        {"relaunch", "relaunch", false, relaunch,
         "ends this run of the application and starts a new one on the same state directory"},
    };
}

}  // namespace sim
