#pragma once

namespace platform {

// The kinds of notice an application asks to give: an alert text, the icon badge, a sound.
struct UserNotificationSettings {
    bool alert = false;
    bool badge = false;
    bool sound = false;

    bool any() const { return alert || badge || sound; }
    bool operator==(const UserNotificationSettings&) const = default;
};

}  // namespace platform
