#pragma once

#include <functional>
#include <string>

#include "platform/screen/ViewController.h"

// The alerts of the share screens and the failure handling they share.
namespace RVNShareAlerts {

inline constexpr const char* successTitleKey = "SHARE_TITLE_ALERT_SUCCESSFUL";
inline constexpr const char* failureTitleKey = "SHARE_TITLE_ALERT_UNSUCCESSFUL";
inline constexpr const char* okButton = "Ok";

using OkAction = std::function<void()>;

// An alert with the key's text filled with the recipient, an empty message and one "Ok".
void showAlert(const char* titleKey, const std::string& recipient, OkAction onOk);

// A share that failed: the failure alert for the recipient; with an unusable refresh token the
// whole share stack closes (animated) and, when it has closed, the user is logged out. The
// screen may be gone by then.
void applyShareFailure(const std::shared_ptr<platform::ViewController>& screen, bool refreshTokenValid,
                       const std::string& recipient, const OkAction& onFailureOk);

// Closes the share stack that shows the screen, animated.
void closeShareStack(platform::ViewController& screen, platform::ViewController::Completion completion = {});

}  // namespace RVNShareAlerts
