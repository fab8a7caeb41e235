/*
 * Stops a command while an alert is up, checking for an alert view first and then for an alert
 * controller; it returns normally only when neither is found.
 */
#include "ModalGuard.h"

#include "Arguments.h"
#include "ScreenLocator.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/AlertView.h"

namespace sim {

void refuseUnderAlert(const Arguments& arguments) {
    if (auto view = ScreenLocator::frontAlertView()) arguments.fail("an alert is showing (\"" + view->title() + "\"): answer it with alert");
    if (auto controller = ScreenLocator::frontAlertController()) {
        arguments.fail("an alert is showing (\"" + controller->title() + "\"): answer it with alert");
    }
}

}  // namespace sim
