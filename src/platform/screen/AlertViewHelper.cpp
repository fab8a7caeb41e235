/*
 * Turns a tap on an alert button into a call of one stored action. The alert owns its helper
 * strongly, while the delegate link back to the helper is weak, so the two form no cycle and the
 * action lives at least as long as the alert.
 */
#include "platform/screen/AlertViewHelper.h"

namespace platform {
namespace {

// An alert view that owns the helper it tells, so the action lives as long as the alert.
class HelperAlertView : public AlertView {
public:
    // The base is initialized before helper_, so it takes its weak reference from the parameter
    // before the last move empties it.
    HelperAlertView(std::string title, std::string message, std::string cancel, std::vector<std::string> others,
                    std::shared_ptr<AlertViewHelper> helper)
        : AlertView(std::move(title), std::move(message), helper, std::move(cancel), std::move(others)),
          helper_(std::move(helper)) {}

private:
    std::shared_ptr<AlertViewHelper> helper_;
};

}  // namespace

std::shared_ptr<AlertView> AlertViewHelper::showAlertViewWithTitle(std::string title, std::string message,
                                                                   std::string cancelButtonTitle,
                                                                   std::vector<std::string> otherButtonTitles,
                                                                   TapAction tapAction) {
    auto alert = std::make_shared<HelperAlertView>(std::move(title), std::move(message), std::move(cancelButtonTitle),
                                                   std::move(otherButtonTitles),
                                                   std::make_shared<AlertViewHelper>(std::move(tapAction)));
    alert->show();
    return alert;
}

void AlertViewHelper::alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // An empty action is allowed; the tap is then ignored here.
    if (action_) action_(alert, buttonIndex);
}

}  // namespace platform
