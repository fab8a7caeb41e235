/*
 * Adds the push, region and notification state of the current platform services to a JSON dump,
 * with one helper for each key. The fetch completions are taken from their service rather than
 * just read, so making a dump affects what the next one lists.
 */
#include "PushDump.h"

#include "platform/ByteEncoding.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/location/RegionMonitor.h"

namespace sim::PushDump {
namespace {

using nlohmann::json;

json push() {
    auto& remote = platform::RemoteNotifications::current();
    const auto& token = remote.deviceToken();
    // The token's bytes are written as hex text, and null keeps "no token yet" apart from any
    // text.
    return {{"registered", remote.isRegisteredForRemoteNotifications()},
            {"deviceToken", token ? json(platform::ByteEncoding::hex(std::string(token->begin(), token->end()))) : json(nullptr)}};
}

json monitoredRegions() {
    // An explicit array makes an empty result read [], where a default json value would read null.
    json list = json::array();
    for (const auto& region : platform::RegionMonitor::current().monitoredRegions()) {
        list.push_back({{"identifier", region.identifier},
                        {"latitude", region.latitude},
                        {"longitude", region.longitude},
                        {"radius", region.radius}});
    }
    return list;
}

json notifications() {
    json list = json::array();
    for (const auto& delivered : platform::LocalNotifications::current().delivered()) {
        // An empty sound name is written as null, not as an empty string.
        list.push_back({{"body", delivered.notification.alertBody},
                        {"sound", delivered.notification.soundName.empty() ? json(nullptr) : json(delivered.notification.soundName)},
                        {"opened", delivered.opened}});
    }
    return list;
}

json fetchCompletions() {
    json list = json::array();
    // Taking hands the results over, so a second call for the same dump would miss those already
    // listed.
    for (auto result : platform::RemoteNotifications::current().takeFetchResults()) {
        list.push_back(platform::backgroundFetchResultName(result));
    }
    return list;
}

}  // namespace

// The dump must be an object or null, since the library throws on a text key for other types. Keys
// of the same name are replaced and the rest are kept.
void addTo(json& dump) {
    dump["push"] = push();
    dump["monitoredRegions"] = monitoredRegions();
    dump["notifications"] = notifications();
    dump["fetchCompletions"] = fetchCompletions();
}

}  // namespace sim::PushDump
