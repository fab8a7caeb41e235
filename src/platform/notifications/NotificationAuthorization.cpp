#include "platform/notifications/NotificationAuthorization.h"

#include "platform/Environment.h"

namespace platform {

NotificationAuthorization& NotificationAuthorization::current() {
    return Environment::current().shared<NotificationAuthorization>(
        [] { return std::make_unique<NotificationAuthorization>(); });
}

UserNotificationSettings NotificationAuthorization::allowed() const {
    if (state_ != State::granted || !requested_) return {};
    return *requested_;
}

void NotificationAuthorization::request(const UserNotificationSettings& settings) {
    requested_ = settings;
    if (state_ == State::notDetermined && settings.any()) pending_ = true;
}

void NotificationAuthorization::answer(State state) {
    pending_ = false;
    if (state == state_) return;
    state_ = state;
    if (observer_) observer_(state);
}

}  // namespace platform
