/*
 * Builds the alert for a missing connection: the title and button are fixed texts, while the
 * message is looked up by key in the localized strings.
 */
#include "app/AppAlerts.h"

#include "app/LocalizedText.h"
#include "platform/screen/AlertController.h"

namespace AppAlerts {

std::shared_ptr<platform::AlertController> noConnectionAlertController() {
    auto alert = platform::AlertController::alertControllerWithTitle(
        noConnectionTitle, localizedString(noConnectionMessageKey), platform::AlertController::Style::alert);
    // No handler is passed, so a tap runs no code of the application's own.
    alert->addAction(platform::AlertAction::actionWithTitle(noConnectionButton,
                                                            platform::AlertAction::Style::defaultStyle));
    return alert;
}

}  // namespace AppAlerts
