#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

struct DeviceRegistration {
    std::string deviceId;
    std::string username;
    bool push = false;
    bool geo = false;
    std::string language;
    std::string appType;
    std::string deviceType;
    bool registered = false;

    nlohmann::json toJson() const;
};

// The devices registered for push messages, each with an outbox of payloads sent to it.
class DeviceRegistry {
  public:
    static constexpr std::size_t kOutboxLimit = 200;

    void reset();
    void registerDevice(DeviceRegistration registration);
    // False for a device that was never registered.
    bool unregisterDevice(const std::string& deviceId);
    // False unless the device is registered now.
    bool enqueue(const std::string& deviceId, const nlohmann::json& payload);
    // The queued payloads, oldest first, and empties the outbox; none for an unknown device.
    std::optional<std::vector<nlohmann::json>> take(const std::string& deviceId);
    std::vector<DeviceRegistration> registeredFor(const std::string& username) const;
    nlohmann::json toJson() const;

  private:
    struct Device {
        DeviceRegistration registration;
        std::deque<nlohmann::json> outbox;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Device> devices_;
};

}  // namespace sandbox
