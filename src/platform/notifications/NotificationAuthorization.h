#pragma once

#include <functional>
#include <optional>

#include "platform/notifications/UserNotificationSettings.h"

namespace platform {

// The user's answer to an application's wish to give notices (alerts, badge, sound), shared by
// remote and local notifications. The first request while the user has not answered leaves a
// question pending (the system's prompt); answer() settles it, and later requests change
// nothing. One per Environment; main thread only.
class NotificationAuthorization {
public:
    enum class State { notDetermined, granted, denied };
    using Observer = std::function<void(State state)>;

    static NotificationAuthorization& current();

    State state() const { return state_; }
    bool isPending() const { return pending_; }
    // The kinds asked for last; none before the first request.
    const std::optional<UserNotificationSettings>& requested() const { return requested_; }
    // What the user allows now: the kinds asked for once granted, none otherwise.
    UserNotificationSettings allowed() const;

    void request(const UserNotificationSettings& settings);
    // The user's answer (or a change in the device's settings); observers hear of a change.
    void answer(State state);
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    State state_ = State::notDetermined;
    bool pending_ = false;
    std::optional<UserNotificationSettings> requested_;
    Observer observer_;
};

}  // namespace platform
