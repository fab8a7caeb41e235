/*
 * Collects actions and turns a tap into an animated dismissal followed by the action's handler.
 * The handler is passed as the dismissal's completion and is not called directly from tapAction().
 */
#include "platform/screen/AlertController.h"

namespace platform {

AlertController::AlertController(std::string title, std::string message, Style style)
    : message_(std::move(message)), style_(style) {
    setTitle(std::move(title));
    setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
}

std::shared_ptr<AlertController> AlertController::alertControllerWithTitle(std::string title,
                                                                           std::string message,
                                                                           Style style) {
    return std::make_shared<AlertController>(std::move(title), std::move(message), style);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    if (action) actions_.push_back(std::move(action));
}

bool AlertController::tapAction(std::size_t index) {
    // The bounds test must come first, as the next operand indexes actions_.
    if (index >= actions_.size() || !actions_[index]->isEnabled() || tapped_) return false;
    if (!presentingViewController() || isBeingDismissed()) return false;
    // Set before dismissing, so a further tap cannot run a second handler.
    tapped_ = true;
    // The completion holds its own reference, keeping the action alive independently of the alert.
    auto action = actions_[index];
    return dismissViewControllerAnimated(true, [action] { action->invoke(); });
}

}  // namespace platform
