/*
 * Builds a new alert on each call, with the message looked up in the current environment's
 * localization and a fixed title and button text.
 */
#include "auth/NoConnectionAlert.h"

#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/screen/AlertAction.h"

std::shared_ptr<platform::AlertController> noConnectionAlertController() {
    auto alert = platform::AlertController::alertControllerWithTitle(
        NoConnectionAlert::title, platform::Environment::current().localization().lookup(NoConnectionAlert::messageKey),
        platform::AlertController::Style::alert);
    alert->addAction(
        platform::AlertAction::actionWithTitle(NoConnectionAlert::buttonTitle, platform::AlertAction::Style::defaultStyle));
    return alert;
}
