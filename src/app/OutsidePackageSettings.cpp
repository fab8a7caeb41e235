/*
 * Chooses the setting name by brand, then reads it through BuildSettings::required, so a call
 * depends on the chosen brand's setting alone.
 */
#include "app/OutsidePackageSettings.h"

#include "app/BuildSettings.h"

namespace OutsidePackageSettings {

std::string analyticsTrackingId(bool veskoApp) {
    return BuildSettings::required(veskoApp ? veskoAnalyticsTrackingId : ravnorAnalyticsTrackingId);
}

std::string crashReporterBetaIdentifier(bool veskoApp) {
    return BuildSettings::required(veskoApp ? veskoCrashReporterBetaIdentifier
                                            : ravnorCrashReporterBetaIdentifier);
}

std::string crashReporterLiveIdentifier(bool veskoApp) {
    return BuildSettings::required(veskoApp ? veskoCrashReporterLiveIdentifier
                                            : ravnorCrashReporterLiveIdentifier);
}

// Takes no brand flag: the store identifier has a Vesko name only, and launch asks for it only for
// that brand.
std::string ratingPromptStoreIdentifier() { return BuildSettings::required(veskoAppStoreIdentifier); }

}  // namespace OutsidePackageSettings
