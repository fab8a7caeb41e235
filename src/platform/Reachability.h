#pragma once

#include <functional>
#include <mutex>

#include "platform/NotificationCenter.h"

namespace platform {

enum class NetworkStatus { notReachable, reachableViaWiFi, reachableViaWWAN };

// Whether a usable network is there, and whether it is Wi-Fi (or wired) or cellular. The
// status is set by whoever knows it: a test, the simulator, or a probe of this machine
// (LinuxReachability). Observers are told synchronously, on the setting thread, whenever the
// status changes; an observation ends with its token.
class Reachability {
public:
    using Observer = std::function<void(NetworkStatus)>;
    using Token = NotificationCenter::Subscription;

    explicit Reachability(NetworkStatus initial = NetworkStatus::reachableViaWiFi);
    virtual ~Reachability() = default;
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    NetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NetworkStatus::notReachable; }
    bool isReachableViaWiFi() const { return currentReachabilityStatus() == NetworkStatus::reachableViaWiFi; }
    bool isReachableViaWWAN() const { return currentReachabilityStatus() == NetworkStatus::reachableViaWWAN; }

    // Changes the status; observers hear of it only when it differs from the current one.
    void setStatus(NetworkStatus status);
    [[nodiscard]] Token observe(Observer observer);

private:
    static constexpr const char* changedEvent = "reachabilityChanged";

    mutable std::mutex mutex_;
    NetworkStatus status_;
    NotificationCenter observers_;
};

}  // namespace platform
