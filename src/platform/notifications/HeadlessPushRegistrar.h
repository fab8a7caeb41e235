#pragma once

#include <optional>

#include "platform/notifications/PushRegistrar.h"

namespace platform {

class MainQueue;

// The headless device's push service: every request is answered on the next turn of the main
// queue with what the device is set to give, by default a fixed 32-byte token.
class HeadlessPushRegistrar final : public PushRegistrar {
public:
    explicit HeadlessPushRegistrar(MainQueue& queue) : queue_(queue) {}

    static Token fixedToken();

    // A failure with that code from now on; none gives the token again.
    void setFailureCode(std::optional<long> code) { failureCode_ = code; }
    const std::optional<long>& failureCode() const { return failureCode_; }
    int requestCount() const { return requests_; }

    void requestDeviceToken(Answer answer) override;

private:
    MainQueue& queue_;
    std::optional<long> failureCode_;
    int requests_ = 0;
};

}  // namespace platform
