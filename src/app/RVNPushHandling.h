#pragma once

#include <nlohmann/json.hpp>

#include "app/RVNReplaceablePart.h"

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
    // The push message that launched the application; fills the delegate's launch properties.
    virtual void handleLaunchNotification(KDVAppDelegate& /*delegate*/, const nlohmann::json& /*payload*/) {}
    // Each activation: unregister when notifications were switched off, open the parcel of a
    // stored message, reset the badge flag.
    virtual void applicationDidBecomeActive(KDVAppDelegate& /*delegate*/) {}
};
