#pragma once

#include <functional>

namespace platform {

// The application's location authorization as the location service reports it, with the
// request for access at all times (a prompt while not determined) and the changes it hears
// of. One per Environment; main thread only.
class LocationAuthorization {
public:
    // The platform's values.
    enum class Status { notDetermined = 0, restricted = 1, denied = 2, authorizedAlways = 3, authorizedWhenInUse = 4 };
    using Observer = std::function<void(Status status)>;

    static LocationAuthorization& current();

    Status status() const { return status_; }
    bool alwaysRequestPending() const { return pending_; }
    void requestAlwaysAuthorization();
    // The user's answer (or a change in the device's settings); the observer hears of changes.
    void answer(Status status);
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    Status status_ = Status::notDetermined;
    bool pending_ = false;
    Observer observer_;
};

}  // namespace platform
