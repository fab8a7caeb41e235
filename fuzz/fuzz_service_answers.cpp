// Feeds arbitrary bytes to the readers of the tracking and identity services' answers: share
// check and share send answers, reminder validity answers, and the bodies of failed identity
// requests that say whether the refresh token is still usable. Only a JSON object can say
// "found", name a sharing action or a valid reminder, or invalidate the refresh token.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/RefreshTokenValidity.h"
#include "services/RVNSharedErrorLogger.h"
#include "services/TrakkoAnswers.h"
#include "support/FuzzCheck.h"

namespace {

constexpr const char* target = "fuzz_service_answers";

void asTrackingAnswer(const std::string& body, const nlohmann::json& value) {
    const auto check = TrakkoAnswers::shareCheck(body);
    fuzz::require(!check.found || value.is_object(), target, "only an object says found");
    fuzz::require(check.shareType == RVNShareTypeNone || value.is_object(), target, "only an object names a method");
    fuzz::require(!TrakkoAnswers::sharingAction(value) || value.is_object(), target,
                  "only an object names a sharing action");
    fuzz::require(!TrakkoAnswers::validReminderMessage(value) || value.is_object(), target,
                  "only an object says valid");
}

void asRefreshFailure(const std::string& body, const nlohmann::json& value) {
    const bool valid = isRefreshTokenValidForResponseBody(body);
    fuzz::require(valid || value.is_object(), target, "only an object invalidates the refresh token");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::environment();
    // The failure reports go to the debug log only, never to the network.
    RVNSharedErrorLogger::sharedLogger().setErrorLoggingLevel(1);
    const std::string body = fuzz::text(data, size);
    const auto value = nlohmann::json::parse(body, nullptr, false);
    asTrackingAnswer(body, value);
    asRefreshFailure(body, value);
    return 0;
}
