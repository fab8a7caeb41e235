/*
 * Keeps each device's registration together with a bounded queue of push payloads that waits until
 * the device takes it. Registration opens the queue for new payloads and unregistering closes it,
 * but the entry itself stays until reset. One mutex guards the map, and results are copies, so
 * callers can use them without the lock.
 */
#include "state/DeviceRegistry.h"

namespace sandbox {

nlohmann::json DeviceRegistration::toJson() const {
    return {{"deviceId", deviceId},
            {"username", username},
            {"push", push},
            {"geo", geo},
            {"language", language},
            {"appType", appType},
            {"deviceType", deviceType},
            {"registered", registered}};
}

void DeviceRegistry::reset() {
    std::lock_guard lock(mutex_);
    devices_.clear();
}

void DeviceRegistry::registerDevice(DeviceRegistration registration) {
    registration.registered = true;
    std::lock_guard lock(mutex_);
    // Only the registration is replaced, so payloads queued under the same device id survive a new
    // registration. The id is read as the key before the move empties it.
    devices_[registration.deviceId].registration = std::move(registration);
}

bool DeviceRegistry::unregisterDevice(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(deviceId);
    if (it == devices_.end()) return false;
    // The entry is marked, not erased: enqueue now refuses it, while payloads already queued can
    // still be taken.
    it->second.registration.registered = false;
    return true;
}

bool DeviceRegistry::enqueue(const std::string& deviceId, const nlohmann::json& payload) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(deviceId);
    if (it == devices_.end() || !it->second.registration.registered) return false;
    auto& outbox = it->second.outbox;
    // A full outbox gives up its oldest payload: with 200 waiting, the next one pushes out the
    // first and the size stays 200.
    if (outbox.size() >= kOutboxLimit) outbox.pop_front();
    outbox.push_back(payload);
    return true;
}

std::optional<std::vector<nlohmann::json>> DeviceRegistry::take(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    const auto it = devices_.find(deviceId);
    if (it == devices_.end()) return std::nullopt;
    // Copying and clearing happen under one lock, so no payload is lost or handed out twice. A
    // known device with nothing queued gives an empty list, unlike an unknown one.
    std::vector<nlohmann::json> taken(it->second.outbox.begin(), it->second.outbox.end());
    it->second.outbox.clear();
    return taken;
}

std::vector<DeviceRegistration> DeviceRegistry::registeredFor(const std::string& username) const {
    std::lock_guard lock(mutex_);
    std::vector<DeviceRegistration> found;
    for (const auto& [id, device] : devices_) {
        if (device.registration.registered && device.registration.username == username) {
            found.push_back(device.registration);
        }
    }
    return found;
}

nlohmann::json DeviceRegistry::toJson() const {
    std::lock_guard lock(mutex_);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, device] : devices_) {
        nlohmann::json entry = device.registration.toJson();
        entry["queuedPushes"] = device.outbox.size();
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace sandbox
