#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trakko {

// Where the sandbox's tracking service queues push messages for registered devices, as the
// sandbox's distributor reaches it: the control address its endpoints are made under, and
// the taking of a device's queued messages (oldest first; none when the device never
// registered or the sandbox cannot be reached).
struct PushOutbox {
    using Take = std::function<std::optional<std::vector<nlohmann::json>>(const std::string& deviceId)>;

    std::string controlURL;
    Take take;
};

// The outbox of a carrier-sandbox process, over HTTP to its control interface
// ("GET <controlURL>/push/<deviceId>").
PushOutbox httpPushOutbox(const std::string& controlURL);

}  // namespace trakko
