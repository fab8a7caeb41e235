/*
 * Registers the device for push with the platform, passes the resulting token to the tracking
 * service, and unregisters it there when push is off. At the start a stored token is reused if the
 * platform still reports registration; otherwise the platform is asked, and its answer continues
 * in didRegisterWithDeviceToken or didFailToRegister. The stored token and the activation flag
 * link these steps, and the flag is set only once the service reports success.
 */
#include "notifications/PushRegistration.h"

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppConfig.h"
#include "app/KDVAppDelegate.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthToken.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/ByteEncoding.h"
#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/notifications/PushRegistrar.h"
#include "platform/notifications/RemoteNotifications.h"
#include "services/DebugLog.h"
#include "services/RVNTrakkoAPIClient.h"

namespace {

constexpr std::size_t languageLength = 2;

// The sign-in tokens are validated first, because the request needs the authorization header that
// yields. The settings change as soon as the request is started, without waiting for its result.
// If validation fails nothing changes, so the token and flag stay for a later attempt. With
// thenForget the token is dropped; without it the token stays and only the flag is cleared.
void unregisterStoredToken(const std::string& token, bool thenForget) {
    RVNOAuthClient::sharedClient().validateTokensWithSuccess(
        [token, thenForget](const std::string& header) {
            RVNTrakkoAPIClient::sharedClient().startUnregisterPushWithAuthorizationHeader(header, token);
            if (thenForget) {
                SettingsStore::rvn_setDeviceToken(std::nullopt);
            } else {
                SettingsStore::rvn_setIsPushActivated(false);
                rvn_trackSettingsEventWithAction(AnalyticsKeys::pushSettingOff, "");
            }
        },
        [](const RVNAuthFailure&) {});
}

}  // namespace

void PushRegistration::registerForRemoteNotifications() {
    auto& notifications = platform::RemoteNotifications::current();
    notifications.registerUserNotificationSettings({true, true, true});
    notifications.registerForRemoteNotifications();
}

bool PushRegistration::pushActivatedOnDevice() {
    return platform::RemoteNotifications::current().isRegisteredForRemoteNotifications();
}

std::string PushRegistration::language() {
    const auto languages = platform::Environment::current().localization().preferredLanguages();
    // front() on an empty list is undefined, so no preference gives an empty text.
    if (languages.empty()) return {};
    // Cuts a tag to its first two characters, "nb-NO" to "nb"; a shorter text is returned whole.
    return languages.front().substr(0, languageLength);
}

std::string PushRegistration::applicationType() {
    return AppConfig::currentConfig().isVeskoApp() ? sisterAppType : mainAppType;
}

void PushRegistration::registerWithTrackingService(const std::string& token, const std::string& lang,
                                                   bool reportSetting) {
    RVNTrakkoAPIClient::sharedClient().startRegisterPushIDWithDeviceID(
        token, lang, applicationType(), true, true,
        [reportSetting] {
            // Set only on success; a failed request leaves the flag as it was.
            SettingsStore::rvn_setIsPushActivated(true);
            if (reportSetting) rvn_trackSettingsEventWithAction(AnalyticsKeys::pushSettingOn, "");
        },
        [](const platform::HttpTaskPtr&, const std::optional<platform::Error>&) {});
}

void PushRegistration::registerForInitialPush(KDVAppDelegate& delegate) {
    RVN_DLOG("%s", __func__);
    const auto token = SettingsStore::rvn_deviceToken();
    delegate.setLocaleLang(language());
    // Both conditions are needed: a stored token may outlast the platform's registration. This
    // path passes false for reportSetting, so renewing a known token is not tracked as the user
    // turning push on.
    if (token && pushActivatedOnDevice()) {
        registerWithTrackingService(*token, delegate.localeLang(), false);
        return;
    }
    registerForRemoteNotifications();
}

void PushRegistration::didRegisterWithDeviceToken(KDVAppDelegate& delegate, const std::vector<std::uint8_t>& token) {
    const std::string text = platform::ByteEncoding::hex(std::string(token.begin(), token.end()));
    RVN_DLOG("%s %@", __func__, text);
    delegate.setDeviceToken(text);
    // Stored before the service is contacted, so if that request fails, registerForInitialPush can
    // try again with the same token.
    SettingsStore::rvn_setDeviceToken(text);
    delegate.setLocaleLang(language());
    registerWithTrackingService(text, delegate.localeLang(), true);
}

void PushRegistration::didFailToRegister(const platform::Error& error) {
    RVN_DLOG("%s %ld", __func__, error.code);
    // Cleared ahead of the checks below, so it is off after any failure, including those that keep
    // the token and send nothing.
    SettingsStore::rvn_setIsPushActivated(false);
    const auto token = SettingsStore::rvn_deviceToken();
    if (!token || error.code == platform::PushRegistrar::notAvailableCode || !RVNOAuthTokenStore::oAuthToken()) return;
    unregisterStoredToken(*token, true);
}

// Acts only when the platform says push is off while the flag still says on. Once
// unregisterStoredToken has cleared the flag, later calls stop at the second check.
void PushRegistration::unregisterPushIfDeactivated() {
    if (pushActivatedOnDevice()) return;
    if (!SettingsStore::rvn_isPushActivated()) return;
    const auto token = SettingsStore::rvn_deviceToken();
    if (token) unregisterStoredToken(*token, false);
}
