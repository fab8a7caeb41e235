#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/ClientRegistry.h"
#include "core/FaultInjector.h"
#include "core/RequestRecorder.h"
#include "core/SandboxAddresses.h"
#include "core/SandboxClock.h"
#include "core/StopFlag.h"
#include "model/PickupPointCatalog.h"
#include "model/SeedData.h"
#include "sandbox/SandboxOptions.h"
#include "state/DeviceRegistry.h"
#include "state/ParcelStore.h"
#include "state/SessionStore.h"
#include "state/SubmissionLog.h"
#include "state/TokenStore.h"
#include "state/UserDirectory.h"

namespace sandbox {

// Everything one running sandbox knows: its addresses and credentials, its data and the
// knobs of the control interface. Shared by every handler; each store locks for itself.
class SandboxContext {
  public:
    // `seedFile`: the data set of a seed file; none for the built-in demo data.
    SandboxContext(SandboxAddresses addresses, ClientRegistry clients, TestCredential credential,
                   std::filesystem::path siteDir, std::optional<SeedData> seedFile);

    const SandboxAddresses addresses;
    const ClientRegistry clients;
    const TestCredential testCredential;
    const std::filesystem::path siteDir;
    const PickupPointCatalog pickupPoints;

    SandboxClock clock;
    UserDirectory users;
    ParcelStore parcels;
    TokenStore tokens;
    SessionStore sessions;
    DeviceRegistry devices;
    SubmissionLog submissions;
    RequestRecorder requests;
    FaultInjector faults;
    StopFlag stopping;

    // The settings line: build settings, "clients" and "testEnvironment".
    const nlohmann::json& settings() const { return settings_; }
    // Back to the seed; forgets tokens, sessions, devices, submissions, requests and faults.
    void reset();

  private:
    std::optional<SeedData> seedFile_;
    nlohmann::json settings_;
};

}  // namespace sandbox
