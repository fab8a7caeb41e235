#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox/Fault.h"
#include "sandbox/PushPayload.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/SandboxOptions.h"

namespace sandbox {

class SandboxServer;

// The carrier's services and pages on 127.0.0.1, run in this process. The constructor starts
// serving (it throws std::runtime_error when it cannot: a port in use, an unreadable resource
// or seed file); the destructor stops.
class CarrierSandbox {
  public:
    explicit CarrierSandbox(SandboxOptions options = {});
    ~CarrierSandbox();
    CarrierSandbox(const CarrierSandbox&) = delete;
    CarrierSandbox& operator=(const CarrierSandbox&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" (or https with TLS), without a trailing "/".
    std::string baseURL() const;
    // The build settings that point a client here, with "clients" and "testEnvironment".
    const nlohmann::json& settings() const;

    // Every request received outside the control interface, oldest first; optionally only
    // those for one path.
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(const std::string& path) const;
    void resetRequests();

    // Arms a fault for a path ("/a/b", or a prefix written "/a/*").
    void addFault(const std::string& path, const Fault& fault);
    void clearFaults();

    // Lifetime of the access tokens issued from now on (0 or less: expired at once).
    void setTokenLifetime(std::chrono::seconds lifetime);
    // Moves the sandbox's clock (token expiry, session start addresses, dates of the data).
    void setClockOffset(std::chrono::seconds offset);

    // Queues a push payload for a registered device; false when the device is not registered.
    bool sendPush(const std::string& deviceId, const nlohmann::json& payload);
    // The tracking service sends a parcel message about the parcel to each registered device of
    // its owner, or a silent geofence message to each of the user's; the number of devices
    // reached (0 for an unknown parcel or user).
    int sendParcelPush(const std::string& packageId);
    int sendGeofencePush(const std::string& username);
    // Takes the queued payloads of a device; none when the device was never registered.
    std::optional<std::vector<nlohmann::json>> takePushes(const std::string& deviceId);
    // The device registrations, as the control interface lists them.
    nlohmann::json devices() const;

    // Submissions that arrived: "feedback", "logs" (remote log lines) or "shares".
    nlohmann::json submissions(const std::string& channel) const;

    // Back to the seeded state: users, parcels, tokens, sessions, devices, submissions,
    // recorded requests, faults and the clock knobs.
    void reset();

  private:
    std::unique_ptr<SandboxServer> server_;
};

}  // namespace sandbox
