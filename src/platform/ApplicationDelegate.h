#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ApplicationLaunchOptions.h"
#include "platform/ShortcutItem.h"
#include "platform/net/Error.h"
#include "platform/notifications/BackgroundFetchResult.h"
#include "platform/notifications/LocalNotification.h"

namespace platform {

class Application;
class Window;

// The application object's delegate: every lifecycle call of the platform, on the main
// thread. The defaults do what the platform does without a delegate.
class ApplicationDelegate {
public:
    using ShortcutCompletion = std::function<void(bool handled)>;
    using FetchCompletion = std::function<void(BackgroundFetchResult result)>;

    virtual ~ApplicationDelegate() = default;

    // The application window; the platform makes it from the main storyboard after launching
    // when the delegate has none.
    virtual std::shared_ptr<Window> applicationWindow() const { return nullptr; }
    virtual void setApplicationWindow(std::shared_ptr<Window> /*window*/) {}

    virtual bool applicationDidFinishLaunchingWithOptions(Application& /*application*/,
                                                          const ApplicationLaunchOptions& /*options*/) {
        return true;
    }
    virtual void applicationDidBecomeActive(Application& /*application*/) {}
    virtual void applicationWillResignActive(Application& /*application*/) {}
    virtual void applicationDidEnterBackground(Application& /*application*/) {}
    virtual void applicationWillEnterForeground(Application& /*application*/) {}
    virtual void applicationWillTerminate(Application& /*application*/) {}
    virtual void applicationPerformActionForShortcutItemCompletionHandler(
        Application& /*application*/, const ShortcutItem& /*item*/, ShortcutCompletion completion) {
        if (completion) completion(false);
    }
    virtual bool applicationOpenURLSourceApplicationAnnotation(Application& /*application*/,
                                                              const std::string& /*url*/,
                                                              const std::string& /*sourceApplication*/,
                                                              const nlohmann::json& /*annotation*/) {
        return false;
    }
    virtual bool applicationHandleOpenURL(Application& /*application*/, const std::string& /*url*/) {
        return false;
    }

    // ---- Push messages, background fetch and local notifications.
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        Application& /*application*/, const std::vector<std::uint8_t>& /*deviceToken*/) {}
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& /*application*/,
                                                                           const Error& /*error*/) {}
    // The older entry point: a message while the application runs.
    virtual void applicationDidReceiveRemoteNotification(Application& /*application*/,
                                                         const nlohmann::json& /*payload*/) {}
    // The entry point for every message, also in the background. Without an override of its
    // own a delegate gets the older entry point and the platform ends the fetch with no data.
    virtual void applicationDidReceiveRemoteNotificationFetchCompletionHandler(Application& application,
                                                                             const nlohmann::json& payload,
                                                                             FetchCompletion completion) {
        applicationDidReceiveRemoteNotification(application, payload);
        if (completion) completion(BackgroundFetchResult::noData);
    }
    virtual void applicationPerformFetchWithCompletionHandler(Application& /*application*/,
                                                              FetchCompletion completion) {
        if (completion) completion(BackgroundFetchResult::noData);
    }
    // The user opened a local notification of this application.
    virtual void applicationDidReceiveLocalNotification(Application& /*application*/,
                                                        const LocalNotification& /*notification*/) {}
};

}  // namespace platform
