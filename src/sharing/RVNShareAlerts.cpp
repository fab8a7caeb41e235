/*
 * Shows the result alerts and, when the refresh token is unusable, closes the share stack and
 * announces it.
 */
#include "sharing/RVNShareAlerts.h"

#include "auth/RVNOAuthToken.h"
#include "platform/screen/AlertViewHelper.h"
#include "sharing/RVNShareTitle.h"

namespace RVNShareAlerts {

void showAlert(const char* titleKey, const std::string& recipient, OkAction onOk) {
    platform::AlertViewHelper::showAlertViewWithTitle(
        RVNShareTitle::titleWithKey(titleKey, recipient), "", okButton, {},
        [onOk = std::move(onOk)](platform::AlertView&, int) {
            if (onOk) onOk();
        });
}

void applyShareFailure(const std::shared_ptr<platform::ViewController>& screen, bool refreshTokenValid,
                       const std::string& recipient, const OkAction& onFailureOk) {
    // The alert comes up in both cases, before any closing starts.
    showAlert(failureTitleKey, recipient, onFailureOk);
    if (refreshTokenValid || !screen) return;
    // The notification is posted from the dismissal's completion, so the logout it sets off
    // doesn't run while the share screens are still closing.
    closeShareStack(*screen, [] { RVNOAuthToken::postInvalidRefreshTokenNotification(); });
}

void closeShareStack(platform::ViewController& screen, platform::ViewController::Completion completion) {
    screen.dismissViewControllerAnimated(true, std::move(completion));
}

}  // namespace RVNShareAlerts
