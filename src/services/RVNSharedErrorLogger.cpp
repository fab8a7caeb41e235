/*
 * Joins pieces of text into one line and sends it to the logging service in the query of a GET
 * request. logString works on its own instance and also mirrors the line to the debug log, while
 * the static-style logErrorStrings goes through the shared logger and writes no mirror. Both check
 * the logging level before startSubmittingLog adds the device token and build number.
 */
#include "services/RVNSharedErrorLogger.h"

#include "app/BuildSettings.h"
#include "app/SettingsStore.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/net/HttpSession.h"
#include "platform/StringFormat.h"
#include "services/DebugLog.h"

namespace {

constexpr const char* baseAddressFormat = "%@/mobile/logger";
// Filled with system, device kind and application, so a tablet gives "iOS/tablet/trakko/log.html".
constexpr const char* pathFormat = "%@/%@/%@/log.html";
constexpr const char* contentFormat = "DeviceToken: %@ build:%@ %@";
constexpr const char* mirrorFormat = "RVNLOG - %@";
constexpr const char* contentMember = "content";
constexpr const char* operatingSystem = "iOS";
constexpr const char* application = "trakko";

const char* deviceKind(platform::UserInterfaceIdiom idiom) {
    switch (idiom) {
        case platform::UserInterfaceIdiom::pad:
            return "tablet";
        case platform::UserInterfaceIdiom::phone:
        case platform::UserInterfaceIdiom::unspecified:
            return "mobile";
        default:
            return "unknown";
    }
}

}  // namespace

RVNSharedErrorLogger::RVNSharedErrorLogger() {
    platform::HttpSession::Options options;
    options.baseAddress = platform::stringWithFormat(
        baseAddressFormat, {BuildSettings::required(BuildSettings::trakkoURL)});
    session_ = std::make_unique<platform::HttpSession>(
        platform::Environment::current().mainQueue(), std::move(options));
}
RVNSharedErrorLogger::~RVNSharedErrorLogger() = default;

RVNSharedErrorLogger& RVNSharedErrorLogger::sharedLogger() {
    return platform::Environment::current().shared<RVNSharedErrorLogger>(
        [] { return std::make_unique<RVNSharedErrorLogger>(); });
}

void RVNSharedErrorLogger::logString(std::initializer_list<std::optional<std::string>> texts) {
    std::string line;
    auto it = texts.begin();
    // The first missing text ends the list, and only the first text is followed by a dash: "a",
    // "b", "c" gives "a - bc", while "a", missing, "c" gives "a - ". A missing first text leaves
    // the line empty, and it is still passed on.
    if (it != texts.end() && it->has_value()) {
        line = **it + " - ";
        for (++it; it != texts.end() && it->has_value(); ++it) line += **it;
    }
    RVN_DLOG(mirrorFormat, line);
    if (errorLoggingLevel_ == 0 || errorLoggingLevel_ == 2) startSubmittingLog(line);
}

void RVNSharedErrorLogger::logErrorStrings(const std::optional<std::string>& string1,
                                           const std::optional<std::string>& string2,
                                           const std::optional<std::string>& string3) {
    std::string line;
    // Here a missing part is skipped without ending the list, and each present one brings a
    // leading space: "a", missing, "c" gives " a c".
    for (const auto* part : {&string1, &string2, &string3}) {
        if (*part) line += " " + **part;
    }
    auto& logger = sharedLogger();
    // Every level but 1 submits, whereas logString submits at 0 and 2 alone.
    if (logger.errorLoggingLevel() != 1) logger.startSubmittingLog(line);
}

void RVNSharedErrorLogger::startSubmittingLog(const std::string& line) {
    auto& environment = platform::Environment::current();
    const std::string path = platform::stringWithFormat(
        pathFormat, {operatingSystem, deviceKind(environment.device().userInterfaceIdiom()), application});
    const std::string content = platform::stringWithFormat(
        contentFormat, {SettingsStore::rvn_deviceToken(), BuildSettings::string(BuildSettings::bundleVersion), line});
    nlohmann::ordered_json query = {{contentMember, content}};
    // Both outcomes are ignored on purpose of staying silent: logging a failed submission through
    // this class would start another submission.
    session_->send(
        platform::HttpSession::Request::get(path, std::move(query)),
        [](const platform::HttpTaskPtr&, const std::string&) {},
        [](const platform::HttpTaskPtr&, const platform::Error&) {});
}
