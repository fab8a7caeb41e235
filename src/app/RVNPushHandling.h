#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RVNReplaceablePart.h"
#include "platform/net/Error.h"
#include "platform/notifications/BackgroundFetchResult.h"
#include "platform/notifications/LocalNotification.h"

class KDVAppDelegate;

// What the application lifecycle hands over to push handling. The default does nothing, for
// a build without push; push handling installs its own with RVNPushHandling::install.
class RVNPushHandling : public RVNReplaceablePart<RVNPushHandling> {
public:
    virtual ~RVNPushHandling() = default;

    // At launch, for a user who has logged in before.
    virtual void registerForPush(KDVAppDelegate& /*delegate*/) {}
    // After the first completed login.
    virtual void registerForInitialPush(KDVAppDelegate& /*delegate*/) {}
    // A launch with options: the push message that launched the application (null when
    // another option did) fills the delegate's launch properties.
    virtual void handleLaunchNotification(KDVAppDelegate& /*delegate*/, const nlohmann::json& /*payload*/) {}
    // Each activation: unregister when notifications were switched off, open the parcel of a
    // stored message, reset the badge flag.
    virtual void applicationDidBecomeActive(KDVAppDelegate& /*delegate*/) {}

    // The platform's push and local-notification calls, handed on by the delegate. Without
    // push handling a fetch completion is still called, once, with no data.
    using FetchCompletion = std::function<void(platform::BackgroundFetchResult result)>;
    virtual void didRegisterWithDeviceToken(KDVAppDelegate& /*delegate*/, const std::vector<std::uint8_t>& /*token*/) {}
    virtual void didFailToRegister(KDVAppDelegate& /*delegate*/, const platform::Error& /*error*/) {}
    virtual void didReceiveRemoteNotification(KDVAppDelegate& /*delegate*/, const nlohmann::json& /*payload*/) {}
    virtual void didReceiveRemoteNotificationWithFetch(KDVAppDelegate& /*delegate*/, const nlohmann::json& /*payload*/,
                                                       FetchCompletion completion) {
        if (completion) completion(platform::BackgroundFetchResult::noData);
    }
    virtual void performFetch(KDVAppDelegate& /*delegate*/, FetchCompletion completion) {
        if (completion) completion(platform::BackgroundFetchResult::noData);
    }
    virtual void didReceiveLocalNotification(KDVAppDelegate& /*delegate*/,
                                             const platform::LocalNotification& /*notification*/) {}
};
