#pragma once

#include <optional>

#include "platform/notifications/UserNotificationSettings.h"

namespace platform {

// The user's answer to an application's wish to give notices (alerts, badge, sound), shared by
// remote and local notifications: the permission kind "notifications" ("notDetermined",
// "granted", "denied"). The first request while the user has not answered shows the system
// prompt "notifications" (PermissionCenter). One per Environment; main thread only.
class NotificationAuthorization {
public:
    static constexpr const char* permissionKind = "notifications";
    enum class State { notDetermined, granted, denied };

    static NotificationAuthorization& current();

    State state() const;
    // The kinds asked for last; none before the first request.
    const std::optional<UserNotificationSettings>& requested() const { return requested_; }
    // What the user allows now: the kinds asked for once granted, none otherwise.
    UserNotificationSettings allowed() const;

    void request(const UserNotificationSettings& settings);
    // The user's answer, or a change in the device's settings.
    void answer(State state);

private:
    std::optional<UserNotificationSettings> requested_;
};

}  // namespace platform
