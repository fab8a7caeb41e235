/*
 * Holds the network status under a mutex and announces changes as notifications that carry it as
 * an integer, which observe() turns back into the enum for its callback.
 */
#include "platform/Reachability.h"

namespace platform {

Reachability::Reachability(NetworkStatus initial) : status_(initial) {}

NetworkStatus Reachability::currentReachabilityStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void Reachability::setStatus(NetworkStatus status) {
    {
        std::lock_guard lock(mutex_);
        // Setting the same status again notifies nobody.
        if (status_ == status) return;
        status_ = status;
    }
    // Posted after unlocking, so an observer can call currentReachabilityStatus().
    observers_.post(changedEvent, this, {{"status", static_cast<int>(status)}});
}

Reachability::Token Reachability::observe(Observer observer) {
    return observers_.subscribe(changedEvent, [observer = std::move(observer)](const Notification& changed) {
        observer(static_cast<NetworkStatus>(changed.userInfo.at("status").get<int>()));
    });
}

}  // namespace platform
