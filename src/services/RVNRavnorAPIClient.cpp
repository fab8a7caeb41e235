/*
 * Sends a feedback text as a GET request whose query also carries the user's details and the time.
 * The shared client settles its brand and base address when it is first made, and the brand later
 * selects the path. Each submission reads the shared user record and ends in one of two optional
 * callbacks.
 */
#include "services/RVNRavnorAPIClient.h"

#include <chrono>
#include <cstdio>

#include "app/AppConfig.h"
#include "app/BuildSettings.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "services/DebugLog.h"
#include "services/RVNLoggedInUser.h"

namespace {

platform::HttpSession::Options sessionOptions(std::string baseURL) {
    platform::HttpSession::Options options;
    options.baseAddress = std::move(baseURL);
    return options;
}

// Rounds to the nearest second and prints neither decimal point nor exponent: 1234567.8 gives
// "1234568".
std::string wholeSeconds(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", seconds);
    return text;
}

}  // namespace

RVNRavnorAPIClient::RVNRavnorAPIClient(platform::MainQueue& queue, platform::Clock& clock, std::string baseURL, bool sisterBrand)
    : clock_(clock), sisterBrand_(sisterBrand), session_(queue, sessionOptions(std::move(baseURL))) {
    session_.setDefaultHeader("Accept", "application/json");
}

RVNRavnorAPIClient& RVNRavnorAPIClient::sharedClient() {
    auto& environment = platform::Environment::current();
    return environment.shared<RVNRavnorAPIClient>([&environment] {
        // One flag selects both the base address here and the path at sending time, so the two
        // cannot belong to different brands.
        const bool sister = AppConfig::currentConfig().isVeskoApp();
        const std::string base = BuildSettings::required(sister ? BuildSettings::veskoURL : BuildSettings::ravnorURL);
        return std::make_unique<RVNRavnorAPIClient>(environment.mainQueue(), environment.clock(), base, sister);
    });
}

void RVNRavnorAPIClient::startSubmittingTextForLoggedInUser(const std::string& text, std::function<void()> success,
                                                            std::function<void()> failure) {
    RVN_DLOG("%@", "RVNRavnorAPIClient startSubmittingTextForLoggedInUser:success:failure:");
    RVNLoggedInUser& user = RVNLoggedInUser::sharedUser();
    // Both fields must be set before the query dereferences them. Only an unset field is replaced;
    // an empty string is sent as it is.
    if (!user.email) user.email = missingValue;
    if (!user.phone) user.phone = missingValue;
    // The ordered type keeps the members in the sequence written here. With both names unset or
    // empty, the name goes out as a single space.
    nlohmann::ordered_json query = {{"name", user.firstName.value_or("") + " " + user.lastName.value_or("")},
                                    {"email", *user.email},
                                    {"mobile", *user.phone},
                                    {"comment", text},
                                    {"timestamp", wholeSeconds(std::chrono::duration<double>(clock_.date().time_since_epoch()).count())}};
    session_.send(
        platform::HttpSession::Request::get(sisterBrand_ ? sisterBrandPath : mainBrandPath, std::move(query)),
        [success = std::move(success)](const platform::HttpTaskPtr&, const std::string&) {
            if (success) success();
        },
        [failure = std::move(failure)](const platform::HttpTaskPtr&, const platform::Error&) {
            if (failure) failure();
        });
}
