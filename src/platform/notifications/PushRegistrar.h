#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/net/Error.h"

namespace platform {

// The device's push service as the platform reaches it: asked for a device token, it answers
// once, with the token's bytes or with an error. Incoming messages reach RemoteNotifications
// through deliver(). Main thread only; the answer may come later, on the main queue.
class PushRegistrar {
public:
    using Token = std::vector<std::uint8_t>;
    using Answer = std::function<void(std::optional<Token> token, std::optional<Error> error)>;

    // The domain and code of "remote notifications are not available on this device".
    static constexpr const char* errorDomain = "NSCocoaErrorDomain";
    static constexpr long notAvailableCode = 3010;

    virtual ~PushRegistrar() = default;
    virtual void requestDeviceToken(Answer answer) = 0;
    // The error a device without push answers with.
    static Error notAvailable();
};

}  // namespace platform
