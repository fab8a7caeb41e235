/*
 * Answers token requests from a settable failure code, posting each answer so the caller returns
 * first.
 */
#include "platform/notifications/HeadlessPushRegistrar.h"

#include "platform/MainQueue.h"

namespace platform {

PushRegistrar::Token HeadlessPushRegistrar::fixedToken() {
    Token token;
    // The cast keeps the low byte: i = 1 gives 0x7f, i = 7 gives 0x159, stored as 0x59.
    for (int i = 0; i < 32; ++i) token.push_back(static_cast<std::uint8_t>(0x5a ^ (i * 37)));
    return token;
}

void HeadlessPushRegistrar::requestDeviceToken(Answer answer) {
    ++requests_;
    std::optional<Error> error;
    if (failureCode_) {
        error = *failureCode_ == notAvailableCode ? notAvailable() : Error{errorDomain, *failureCode_};
        if (error->description.empty()) error->description = "push registration failed";
    }
    // The outcome is captured here, so a later setFailureCode leaves this request alone.
    queue_.post([answer = std::move(answer), error] {
        if (error) {
            answer(std::nullopt, error);
        } else {
            answer(fixedToken(), std::nullopt);
        }
    });
}

}  // namespace platform
