/*
 * Tracks the location status and whether a request for constant access awaits an answer. A request
 * is ignored once the status is restricted, denied or already authorizedAlways.
 */
#include "platform/regions/LocationAuthorization.h"

#include "platform/Environment.h"

namespace platform {

LocationAuthorization& LocationAuthorization::current() {
    return Environment::current().shared<LocationAuthorization>([] { return std::make_unique<LocationAuthorization>(); });
}

void LocationAuthorization::requestAlwaysAuthorization() {
    if (status_ == Status::notDetermined || status_ == Status::authorizedWhenInUse) pending_ = true;
}

void LocationAuthorization::answer(Status status) {
    pending_ = false;
    // An unchanged status still closes the request above, but the observer is not called.
    if (status == status_) return;
    status_ = status;
    if (observer_) observer_(status);
}

}  // namespace platform
