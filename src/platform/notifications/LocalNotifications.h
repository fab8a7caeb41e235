#pragma once

#include <memory>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/notifications/LocalNotification.h"
#include "platform/notifications/LocalNotificationPresenter.h"

namespace platform {

// Local notifications: scheduled ones become due on the main queue's clock and are delivered,
// in every application state, when the user allows alerts (otherwise they are dropped); a
// delivered one is shown by the presenter (none headless) and stays in the list. The user
// opening one brings the application to the front and hands the notification to the
// delegate's applicationDidReceiveLocalNotification. One per Environment; main thread only.
class LocalNotifications {
public:
    struct Delivered {
        LocalNotification notification;
        bool opened = false;
    };

    LocalNotifications();
    ~LocalNotifications();

    static LocalNotifications& current();

    void setPresenter(std::shared_ptr<LocalNotificationPresenter> presenter) { presenter_ = std::move(presenter); }

    void scheduleLocalNotification(const LocalNotification& notification);
    // Every notification delivered in this run, oldest first.
    const std::vector<Delivered>& delivered() const { return delivered_; }
    // The user opens the delivered notification; false for an index outside the list.
    bool open(std::size_t index);

private:
    void deliver(const LocalNotification& notification);

    std::shared_ptr<LocalNotificationPresenter> presenter_;
    std::vector<Delivered> delivered_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
