/*
 * Assembles the state that handlers share and returns it to its starting point. The constructor
 * stores the fixed parts, computes the settings once and then calls reset, so a fresh start and a
 * later reset fill the stores the same way.
 */
#include "core/SandboxContext.h"

#include "model/BuiltInSeed.h"

namespace sandbox {
namespace {

nlohmann::json settingsOf(const SandboxAddresses& addresses, const ClientRegistry& clients,
                          const TestCredential& credential) {
    nlohmann::json settings = addresses.buildSettings();
    settings["clients"] = clients.toJson();
    const std::string sendPages = std::string(SandboxAddresses::kHost) + ":" +
                                  std::to_string(addresses.port()) + "/sporing/sende";
    settings["testEnvironment"] = {
        {"username", credential.username},
        {"password", credential.password},
        {"protectedAddressFragments", {sendPages + "/hjemlevering", sendPages + "/toll"}}};
    return settings;
}

}  // namespace

SandboxContext::SandboxContext(SandboxAddresses addresses, ClientRegistry clients,
                               TestCredential credential, std::filesystem::path siteDir,
                               std::optional<SeedData> seedFile)
    : addresses(std::move(addresses)),
      clients(std::move(clients)),
      testCredential(std::move(credential)),
      siteDir(std::move(siteDir)),
      seedFile_(std::move(seedFile)),
      settings_(settingsOf(this->addresses, this->clients, testCredential)) {
    reset();
}

void SandboxContext::reset() {
    // The clock goes first: the built-in seed is made from clock.now(), which would otherwise
    // still carry the old offset.
    clock.reset();
    const SeedData seed = seedFile_ ? *seedFile_ : builtInSeed(clock.now(), pickupPoints);
    users.reset(seed.users);
    parcels.reset(seed.parcels);
    tokens.reset();
    sessions.reset();
    devices.reset();
    submissions.reset();
    requests.reset();
    faults.clear();
}

}  // namespace sandbox
