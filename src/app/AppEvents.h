/*
 * Defines the vocabulary by which the application object and the screens reach each other without
 * holding references to one another. A listener subscribes under one of the names with a handler,
 * and a sender posts the same name with an optional JSON payload. Names are matched as plain
 * strings, so using the constants lets the compiler catch a misspelling that a literal would hide.
 * Posting and subscribing both go through the environment, so it has to exist first.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/NotificationCenter.h"

// The named in-process broadcasts between the application object and the screens.
// Events carry the parcel identifier under "packageID"; bridge messages use "packageId".
namespace AppEvents {

// Each event's string equals its constant's name, which keeps the names distinct. Keep to that
// when adding one, and add it to the list behind allNames as well.
inline constexpr const char* refreshJSONContentNotification = "refreshJSONContentNotification";
inline constexpr const char* updatePageNotification = "updatePageNotification";
inline constexpr const char* updateSendePageNotification = "updateSendePageNotification";
inline constexpr const char* openPackageFromRemoteNotification = "openPackageFromRemoteNotification";
inline constexpr const char* openSentPackageFromRemoteNotification =
    "openSentPackageFromRemoteNotification";
inline constexpr const char* showFeedbackFromRemoteNotification =
    "showFeedbackFromRemoteNotification";
inline constexpr const char* searchBarTapFromQuickActionNotification =
    "searchBarTapFromQuickActionNotification";
inline constexpr const char* showBarcodeScannerFromQuickActionNotification =
    "showBarcodeScannerFromQuickActionNotification";
inline constexpr const char* searchPackageFromQuickActionNotification =
    "searchPackageFromQuickActionNotification";
inline constexpr const char* sendPackageFromQuickActionNotification =
    "sendPackageFromQuickActionNotification";
inline constexpr const char* signinNotification = "signinNotification";
inline constexpr const char* loginNotification = "loginNotification";
inline constexpr const char* retryNotification = "retryNotification";
inline constexpr const char* offlineNotification = "offlineNotification";
inline constexpr const char* logoutNotification = "logoutNotification";
inline constexpr const char* callbackEventForRefreshNotification =
    "callbackEventForRefreshNotification";
inline constexpr const char* reloadProfileNotification = "reloadProfileNotification";
inline constexpr const char* barcodeScanNotification = "barcodeScanNotification";
inline constexpr const char* barcodeScanInSendeNotification = "barcodeScanInSendeNotification";
inline constexpr const char* showMapAfterSubmittingReceiptNotification =
    "showMapAfterSubmittingReceiptNotification";
inline constexpr const char* getReceiverContactNotification = "getReceiverContactNotification";

// Payload keys.
inline constexpr const char* packageIDKey = "packageID";
// Sender and listener must agree on these keys, since the payload is untyped JSON. A post without
// a payload delivers JSON null, so a handler has to check for an object before looking up a key.
inline constexpr const char* urlKey = "url";
inline constexpr const char* phoneNumberKey = "phoneNumber";

// Every event name above, for tools that list or validate them.
const std::vector<std::string>& allNames();

// Posting and listening go through the current environment's notification centre.
void post(const std::string& name, const void* sender = nullptr,
          nlohmann::json payload = nullptr);
// The caller has to take the returned subscription; the attribute makes the compiler warn when it
// is dropped.
[[nodiscard]] platform::NotificationCenter::Subscription subscribe(
    const std::string& name, platform::NotificationCenter::Handler handler);

}  // namespace AppEvents
