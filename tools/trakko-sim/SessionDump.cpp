/*
 * Adds the user's session to the dump, read from the token store, the keychain, the user defaults
 * and the application object. addTo sets the keys directly and leaves the two lists of values to
 * helpers; nothing is written back to the stores.
 */
#include "SessionDump.h"

#include "app/AnalyticsKeys.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Application.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"

namespace sim::SessionDump {
namespace {

using nlohmann::json;

// The user-defaults keys of the application's settings, and the once-per-installation flags
// of the geofencing analytics events, which are stored under their action keys.
constexpr const char* settingsKeys[] = {
    SettingsKeys::isPushActivated,
    SettingsKeys::deviceToken,
    SettingsKeys::isOauthTokenSet,
    SettingsKeys::appBadgeChangedKey,
    SettingsKeys::firstTimeLoggedIn,
    SettingsKeys::geofencingStatus,
    SettingsKeys::hasShownGeofencingAskForPermissionScreen,
    SettingsKeys::hasShownTipsAlert,
    SettingsKeys::savedSearchTerms,
    SettingsKeys::locationUser,
    SettingsKeys::isUserLoggedIn,
    SettingsKeys::userAgent,
    AnalyticsKeys::geofencingAllowed,
    AnalyticsKeys::geofencingNotAllowed,
};

// Goes by the fixed key list, not by what is stored, so other defaults stay out of the dump. A new
// setting shows up only once its key is added to settingsKeys. A key never written is left out
// instead of being null, which keeps "not written" apart from a stored value such as false.
json writtenSettings() {
    const json written = SettingsStore::defaults().dictionaryRepresentation();
    json settings = json::object();
    for (const char* key : settingsKeys) {
        if (const auto found = written.find(key); found != written.end()) settings[key] = *found;
    }
    return settings;
}

json shortcutTypes() {
    json types = json::array();
    for (const auto& item : platform::Application::sharedApplication().shortcutItems()) types.push_back(item.type);
    return types;
}

}  // namespace

void addTo(json& dump) {
    dump["loggedIn"] = RVNOAuthTokenStore::isUserLoggedIn();
    // Only the presence of the record is reported; the token data itself does not enter the dump.
    dump["tokenStored"] = SettingsStore::keychain().data(SettingsKeys::oAuthToken).has_value();
    dump["settings"] = writtenSettings();
    dump["shortcutItems"] = shortcutTypes();
    dump["badge"] = platform::Application::sharedApplication().applicationIconBadgeNumber();
}

}  // namespace sim::SessionDump
