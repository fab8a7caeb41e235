/*
 * Passes broadcasts on to the notification centre of whichever environment is current at the time
 * of the call. A post and a subscription therefore meet only if both were made under the same
 * environment. The list of names is separate from delivery: posting and subscribing do not check a
 * name against it.
 */
#include "app/AppEvents.h"

#include "platform/Environment.h"

namespace AppEvents {

const std::vector<std::string>& allNames() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. A new
    // event constant has to be added here by hand, or tools will miss it.
    static const std::vector<std::string> names = {
        refreshJSONContentNotification,
        updatePageNotification,
        updateSendePageNotification,
        openPackageFromRemoteNotification,
        openSentPackageFromRemoteNotification,
        showFeedbackFromRemoteNotification,
        searchBarTapFromQuickActionNotification,
        showBarcodeScannerFromQuickActionNotification,
        searchPackageFromQuickActionNotification,
        sendPackageFromQuickActionNotification,
        signinNotification,
        loginNotification,
        retryNotification,
        offlineNotification,
        logoutNotification,
        callbackEventForRefreshNotification,
        reloadProfileNotification,
        barcodeScanNotification,
        barcodeScanInSendeNotification,
        showMapAfterSubmittingReceiptNotification,
        getReceiverContactNotification,
    };
    return names;
}

void post(const std::string& name, const void* sender, nlohmann::json payload) {
    platform::Environment::current().notificationCenter().post(name, sender, std::move(payload));
}

platform::NotificationCenter::Subscription subscribe(const std::string& name,
                                                     platform::NotificationCenter::Handler handler) {
    return platform::Environment::current().notificationCenter().subscribe(name,
                                                                           std::move(handler));
}

}  // namespace AppEvents
