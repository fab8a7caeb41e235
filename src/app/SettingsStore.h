#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class UserDefaults;
class Keychain;
}  // namespace platform

// Persisted settings keys (user defaults, standard domain) and keychain entries.
namespace SettingsKeys {
inline constexpr const char* isPushActivated = "isPushActivated";
inline constexpr const char* deviceToken = "deviceToken";
inline constexpr const char* isOauthTokenSet = "isOauthTokenSet";
inline constexpr const char* appBadgeChangedKey = "appBadgeChangedKey";
inline constexpr const char* firstTimeLoggedIn = "firstTimeLoggedIn";
inline constexpr const char* geofencingStatus = "geofencingStatus";
inline constexpr const char* hasShownGeofencingAskForPermissionScreen =
    "hasShownGeofencingAskForPermissionScreen";
inline constexpr const char* hasShownTipsAlert = "hasShownTipsAlert";
inline constexpr const char* savedSearchTerms = "savedSearchTerms";
inline constexpr const char* locationUser = "locationUser";
inline constexpr const char* isUserLoggedIn = "isUserLoggedIn";
inline constexpr const char* userAgent = "UserAgent";
// Keychain entries.
inline constexpr const char* oAuthToken = "oAuthToken";
inline constexpr const char* legacySessionCookie = "_ravnorid_session";
}  // namespace SettingsKeys

// Typed access to the persisted settings of the current environment. Every write is followed
// at once by a synchronise of the store.
class SettingsStore {
public:
    using Date = std::chrono::system_clock::time_point;

    static platform::UserDefaults& defaults();
    static platform::Keychain& keychain();

    static bool rvn_isPushActivated();
    static void rvn_setIsPushActivated(bool activated);
    static std::optional<std::string> rvn_deviceToken();
    static void rvn_setDeviceToken(const std::optional<std::string>& token);
    static std::optional<std::string> locationUserKey();
    static void setLocationUserKey(const std::string& key);
    // The flag alone; RVNOAuthTokenStore::isUserLoggedIn also counts a stored refresh token.
    static void setIsUserLoggedIn(bool loggedIn);
    // True until the first login completes (and again after a log-out).
    static bool firstTimeLoggedIn();
    static void setFirstTimeLoggedIn(bool firstTime);

    // A resource file of the bundle parsed as JSON (fragments allowed); a missing file or
    // invalid JSON is a defect of the build and stops the program.
    static nlohmann::json jsonFromFile(const std::string& name);

    // Forwards to platform::DateToday: the mocked date while one is set, otherwise now.
    static std::optional<Date> mockedDate();
    static void setMockedDate(std::optional<Date> date);
    static Date dateToday();

    // Generic typed writes that synchronise at once, for the settings other screens own.
    static void setBool(const char* key, bool value);
    static void setInteger(const char* key, long long value);
    static void setString(const char* key, const std::optional<std::string>& value);
    static void setDate(const char* key, const std::optional<Date>& value);
};
