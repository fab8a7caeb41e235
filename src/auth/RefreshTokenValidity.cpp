/*
 * Decides from a failed request's answer whether the refresh token can still be used. The body
 * test reads "error_type" first and falls back to "status"; the refusal test runs that same body
 * test and then also accepts an "invalid_grant" error in a 4xx answer. Doubtful input, such as a
 * missing answer or malformed JSON, leaves the token counted as usable.
 */
#include "auth/RefreshTokenValidity.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/JsonReader.h"
#include "services/RVNSharedErrorLogger.h"

namespace {

constexpr const char* errorTypeMember = "error_type";
constexpr const char* statusMember = "status";
constexpr const char* errorMember = "error";
constexpr std::string_view invalidGrantError = "invalid_grant";
constexpr std::string_view unauthorizedStatus = "unauthorized";
constexpr const char* serializationFailedMessage = "refreshToken serilization of json failed: ";
constexpr std::array<std::string_view, 4> invalidatingErrorTypes = {
    "refresh_token_already_used", "invalid_refresh_token", "expired_refresh_token",
    "refresh_token_revoked"};

// The string check has to precede get_ref, which throws on another type; a missing or non-string
// member simply fails the test.
bool memberIs(const nlohmann::json& body, const char* name,
              const std::function<bool(std::string_view)>& test) {
    const auto found = body.find(name);
    return found != body.end() && found->is_string() && test(found->get_ref<const std::string&>());
}

}  // namespace

bool isDataRefreshTokenValid(const platform::HttpTaskPtr& failedRequest) {
    if (!failedRequest || failedRequest->response() == nullptr) return true;
    return isRefreshTokenValidForResponseBody(failedRequest->response()->body);
}

bool isRefreshTokenValidForResponseBody(const std::string& body) {
    if (body.empty()) return true;
    auto read = platform::JsonReader::read(body);
    if (auto* message = std::get_if<std::string>(&read)) {
        RVNSharedErrorLogger::sharedLogger().logString({serializationFailedMessage, *message});
        return true;
    }
    const nlohmann::json parsed = std::get<nlohmann::json>(std::move(read));
    if (!parsed.is_object()) return true;
    const auto errorType = parsed.find(errorTypeMember);
    // A null "error_type" counts as absent, but another value settles the result here: with
    // "error_type" 5 and "status" "unauthorized" the token stays valid, because "status" is not
    // reached.
    if (errorType != parsed.end() && !errorType->is_null()) {
        return !memberIs(parsed, errorTypeMember, [](std::string_view type) {
            return std::find(invalidatingErrorTypes.begin(), invalidatingErrorTypes.end(), type) !=
                   invalidatingErrorTypes.end();
        });
    }
    return !memberIs(parsed, statusMember,
                     [](std::string_view status) { return status == unauthorizedStatus; });
}

bool isRefreshTokenRefused(const platform::HttpTaskPtr& failedRequest) {
    // This test ignores the status code, so a 500 answer naming "expired_refresh_token" is still a
    // refusal.
    if (!isDataRefreshTokenValid(failedRequest)) return true;
    const auto* response = failedRequest ? failedRequest->response() : nullptr;
    if (response == nullptr || response->statusCode < 400 || response->statusCode > 499) return false;
    // Parsing without exceptions turns malformed text into a discarded value, which is_object()
    // rejects.
    const auto parsed = nlohmann::json::parse(response->body, nullptr, false);
    return parsed.is_object() &&
           memberIs(parsed, errorMember, [](std::string_view error) { return error == invalidGrantError; });
}
