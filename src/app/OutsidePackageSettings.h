#pragma once

#include <string>

// The build settings of the outside reporting packages, one set per brand. A missing one is a
// defect of the build and stops the program.
namespace OutsidePackageSettings {

inline constexpr const char* ravnorAnalyticsTrackingId = "ravnorAnalyticsTrackingId";
inline constexpr const char* veskoAnalyticsTrackingId = "veskoAnalyticsTrackingId";
inline constexpr const char* ravnorCrashReporterBetaIdentifier = "ravnorCrashReporterBetaIdentifier";
inline constexpr const char* ravnorCrashReporterLiveIdentifier = "ravnorCrashReporterLiveIdentifier";
inline constexpr const char* veskoCrashReporterBetaIdentifier = "veskoCrashReporterBetaIdentifier";
inline constexpr const char* veskoCrashReporterLiveIdentifier = "veskoCrashReporterLiveIdentifier";
inline constexpr const char* veskoAppStoreIdentifier = "veskoAppStoreIdentifier";

std::string analyticsTrackingId(bool veskoApp);
std::string crashReporterBetaIdentifier(bool veskoApp);
std::string crashReporterLiveIdentifier(bool veskoApp);
std::string ratingPromptStoreIdentifier();

}  // namespace OutsidePackageSettings
