/*
 * Creates alert buttons and runs their handlers. The handler receives the action itself, and an
 * action without a handler does nothing when invoked.
 */
#include "platform/screen/AlertAction.h"

namespace platform {

AlertAction::AlertAction(std::string title, Style style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

std::shared_ptr<AlertAction> AlertAction::actionWithTitle(std::string title, Style style,
                                                          Handler handler) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
}

void AlertAction::invoke() {
    if (handler_) handler_(*this);
}

}  // namespace platform
