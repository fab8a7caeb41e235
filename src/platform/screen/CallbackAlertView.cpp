/*
 * Shows an alert that is its own delegate and passes the clicked button's index to a callback.
 */
#include "platform/screen/CallbackAlertView.h"

namespace platform {

// The delegate starts empty because no weak pointer to this object can exist until make_shared has
// finished building it.
CallbackAlertView::CallbackAlertView(std::string title, std::string message, std::string cancelButtonTitle,
                                     std::vector<std::string> otherButtonTitles, Callback callback)
    : AlertView(std::move(title), std::move(message), {}, std::move(cancelButtonTitle), std::move(otherButtonTitles)),
      callback_(std::move(callback)) {}

std::shared_ptr<CallbackAlertView> CallbackAlertView::show(std::string title, std::string message,
                                                           std::string cancelButtonTitle,
                                                           std::vector<std::string> otherButtonTitles,
                                                           Callback callback) {
    auto alert = std::make_shared<CallbackAlertView>(std::move(title), std::move(message), std::move(cancelButtonTitle),
                                                     std::move(otherButtonTitles), std::move(callback));
    alert->setDelegate(std::weak_ptr<AlertViewDelegate>(alert));
    // The qualified name is needed because the static show() in this class hides the base's
    // overloads.
    alert->AlertView::show();
    return alert;
}

void CallbackAlertView::alertViewClickedButtonAtIndex(AlertView& /*alert*/, int buttonIndex) {
    // An empty callback is allowed; the click is then ignored.
    if (callback_) callback_(buttonIndex);
}

}  // namespace platform
