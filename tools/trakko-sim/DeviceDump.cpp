/*
 * Adds the permission prompts and the location state to a dump that the caller owns, reading both
 * from the platform's current services at the time of the call.
 */
#include "DeviceDump.h"

#include "platform/location/LocationManager.h"
#include "platform/location/LocationService.h"
#include "platform/permission/PermissionCenter.h"

namespace sim::DeviceDump {

void addTo(nlohmann::json& dump) {
    nlohmann::json prompts = nlohmann::json::array();
    // Keeps what each prompt asks for, in the order pending() gives; with no prompt showing the
    // result is an empty array, not null.
    for (const auto& prompt : platform::PermissionCenter::current().pending()) prompts.push_back(prompt.prompt);
    dump["prompts"] = std::move(prompts);
    dump["location"] = {{"authorization", platform::authorizationStatusName(platform::LocationManager::authorizationStatus())},
                        {"servicesEnabled", platform::LocationManager::locationServicesEnabled()},
                        {"updating", platform::LocationService::current().anyUpdating()}};
}

}  // namespace sim::DeviceDump
