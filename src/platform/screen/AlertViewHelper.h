#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen/AlertView.h"

namespace platform {

// The alert helper: an alert view whose button taps go to one action (with the tapped
// button's index) instead of a delegate. The alert keeps the action while it shows.
class AlertViewHelper : public AlertViewDelegate {
public:
    using TapAction = std::function<void(AlertView& alert, int buttonIndex)>;

    // Shows the alert in the current screen environment and returns it.
    static std::shared_ptr<AlertView> showAlertViewWithTitle(std::string title, std::string message,
                                                             std::string cancelButtonTitle,
                                                             std::vector<std::string> otherButtonTitles,
                                                             TapAction tapAction);

    explicit AlertViewHelper(TapAction action) : action_(std::move(action)) {}
    void alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

private:
    TapAction action_;
};

}  // namespace platform
