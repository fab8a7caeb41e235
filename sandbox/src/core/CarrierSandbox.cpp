/*
 * Forwards the public calls to the SandboxServer that this object owns, nearly all of them to one
 * part of the server's context, such as its requests, faults, clock or devices. The class keeps no
 * state besides that pointer, so what one call changes is seen by later ones through the shared
 * context.
 */
#include "sandbox/CarrierSandbox.h"

#include "core/SandboxServer.h"
#include "services/PushNotifier.h"

namespace sandbox {

// If the server's constructor throws, the exception passes through to the caller and no sandbox
// object exists, so the destructor doesn't run.
CarrierSandbox::CarrierSandbox(SandboxOptions options)
    : server_(std::make_unique<SandboxServer>(options)) {}

// Defined here because the public header only declares SandboxServer, and unique_ptr needs the
// complete type to delete it.
CarrierSandbox::~CarrierSandbox() = default;

int CarrierSandbox::port() const {
    return server_->context().addresses.port();
}

std::string CarrierSandbox::baseURL() const {
    return server_->context().addresses.base();
}

const nlohmann::json& CarrierSandbox::settings() const {
    // Handed out by reference, so a caller that needs the settings after the sandbox is gone must
    // copy them.
    return server_->context().settings();
}

std::vector<RecordedRequest> CarrierSandbox::requests() const {
    return server_->context().requests.all();
}

std::vector<RecordedRequest> CarrierSandbox::requests(const std::string& path) const {
    return server_->context().requests.forPath(path);
}

void CarrierSandbox::resetRequests() {
    server_->context().requests.reset();
}

void CarrierSandbox::addFault(const std::string& path, const Fault& fault) {
    server_->context().faults.arm(path, fault);
}

void CarrierSandbox::clearFaults() {
    server_->context().faults.clear();
}

void CarrierSandbox::setTokenLifetime(std::chrono::seconds lifetime) {
    server_->context().clock.setTokenLifetime(lifetime);
}

void CarrierSandbox::setClockOffset(std::chrono::seconds offset) {
    server_->context().clock.setOffset(offset);
}

bool CarrierSandbox::sendPush(const std::string& deviceId, const nlohmann::json& payload) {
    return server_->context().devices.enqueue(deviceId, payload);
}

int CarrierSandbox::sendParcelPush(const std::string& packageId) {
    // Takes the whole context, unlike sendPush, which names its device and needs only the device
    // list.
    return notifyParcel(server_->context(), packageId);
}

int CarrierSandbox::sendGeofencePush(const std::string& username) {
    return notifyGeofence(server_->context(), username);
}

std::optional<std::vector<nlohmann::json>> CarrierSandbox::takePushes(const std::string& deviceId) {
    return server_->context().devices.take(deviceId);
}

nlohmann::json CarrierSandbox::devices() const {
    return server_->context().devices.toJson();
}

nlohmann::json CarrierSandbox::submissions(const std::string& channel) const {
    return server_->context().submissions.list(channel);
}

void CarrierSandbox::reset() {
    server_->context().reset();
}

}  // namespace sandbox
