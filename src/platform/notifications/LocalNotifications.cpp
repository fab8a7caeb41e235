/*
 * Holds a scheduled notification in a delayed main-queue task, then appends it to the delivered
 * list and shows it. The list index links presenter and open(), so entries are only appended,
 * never removed or reordered. Permission is checked at delivery, not at scheduling.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/notifications/NotificationAuthorization.h"

namespace platform {

LocalNotifications::LocalNotifications() = default;

LocalNotifications::~LocalNotifications() = default;

LocalNotifications& LocalNotifications::current() {
    return Environment::current().shared<LocalNotifications>([] { return std::make_unique<LocalNotifications>(); });
}

void LocalNotifications::scheduleLocalNotification(const LocalNotification& notification) {
    Environment& environment = Environment::current();
    // A past date is due at once: fireDate 100 at clock 130 waits 0, not -30.
    const double wait = std::max(0.0, notification.fireDate - environment.clock().now());
    std::weak_ptr<int> alive = alive_;
    environment.mainQueue().postAfter(wait, [this, alive, notification] {
        // The task can outlive this object; the weak token then fails to lock and this is not
        // touched.
        if (alive.lock()) deliver(notification);
    });
}

void LocalNotifications::deliver(const LocalNotification& notification) {
    if (!NotificationAuthorization::current().allowed().alert) return;
    delivered_.push_back({notification, false});
    if (presenter_) presenter_->present(delivered_.size() - 1, notification);
}

bool LocalNotifications::open(std::size_t index) {
    if (index >= delivered_.size()) return false;
    delivered_[index].opened = true;
    // Copied because a delivery during the calls below could reallocate the list.
    const LocalNotification notification = delivered_[index].notification;
    Application& application = Application::sharedApplication();
    if (application.applicationState() == Application::State::background) application.enterForeground();
    // The state is read afresh, since enterForeground may have changed it.
    if (application.applicationState() == Application::State::inactive) application.becomeActive();
    if (auto delegate = application.delegate()) delegate->applicationDidReceiveLocalNotification(application, notification);
    return true;
}

}  // namespace platform
