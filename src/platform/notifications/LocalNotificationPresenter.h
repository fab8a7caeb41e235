#pragma once

#include <cstddef>

#include "platform/notifications/LocalNotification.h"

namespace platform {

// Where a delivered local notification is shown (the desktop's notification service on gtk);
// index is its place in LocalNotifications' list, by which opening it comes back.
class LocalNotificationPresenter {
public:
    virtual ~LocalNotificationPresenter() = default;
    virtual void present(std::size_t index, const LocalNotification& notification) = 0;
};

}  // namespace platform
