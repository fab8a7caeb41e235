#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/location/Location.h"

namespace platform {

class LocationReceiver;

// The device's positioning hardware and settings, shared by every location manager of the
// environment: whether location services are on, the newest fix, and the managers that run
// updates. The back end feeds it: the console's commands on the headless one, GeoClue or a
// fixed position on the desktop. Main thread only.
class LocationService {
public:
    // Error codes of the domain "kCLErrorDomain".
    static constexpr const char* errorDomain = "kCLErrorDomain";
    static constexpr int locationUnknownError = 0;
    static constexpr int deniedError = 1;
    static constexpr int networkError = 2;

    static LocationService& current();

    bool servicesEnabled() const { return servicesEnabled_; }
    // Switching services off fails every running manager with the denied error.
    void setServicesEnabled(bool enabled);
    const std::optional<Location>& lastFix() const { return lastFix_; }
    // A new fix: every running, authorized manager gets it as an update.
    void deliverFix(const Location& fix);
    // Every running manager fails with the code.
    void failUpdates(int code);
    bool anyUpdating() const { return !updating_.empty(); }
    // Told true when the first manager starts updates and false when the last one stops, so
    // that a back end runs its source only while it is needed. It is called from inside the
    // manager's call: a source delivers its fixes later, never from inside the observer.
    using ActivityObserver = std::function<void(bool updating)>;
    void setActivityObserver(ActivityObserver observer) { activityObserver_ = std::move(observer); }

private:
    friend class LocationManager;
    void startDelivering(LocationReceiver& receiver);
    void stopDelivering(LocationReceiver& receiver);

    bool servicesEnabled_ = true;
    std::optional<Location> lastFix_;
    std::vector<LocationReceiver*> updating_;
    ActivityObserver activityObserver_;
};

}  // namespace platform
