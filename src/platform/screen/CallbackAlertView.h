#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen/AlertView.h"

namespace platform {

// The alert helper: an alert view that is its own delegate and hands the index of the tapped
// button to a callback (the cancel button is 0). It lives while it shows.
class CallbackAlertView final : public AlertView, public AlertViewDelegate {
public:
    using Callback = std::function<void(int buttonIndex)>;

    // Shows the alert in the current screen environment.
    static std::shared_ptr<CallbackAlertView> show(std::string title, std::string message,
                                                   std::string cancelButtonTitle,
                                                   std::vector<std::string> otherButtonTitles, Callback callback);

    CallbackAlertView(std::string title, std::string message, std::string cancelButtonTitle,
                      std::vector<std::string> otherButtonTitles, Callback callback);

    void alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) override;

private:
    Callback callback_;
};

}  // namespace platform
