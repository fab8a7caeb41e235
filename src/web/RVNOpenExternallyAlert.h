#pragma once

#include <memory>

#include "platform/screen/AlertViewDelegate.h"

namespace platform {
class AlertView;
}  // namespace platform

// The alert that offers a tapped address to the system browser: its second button (index 1)
// opens the address; the delegate keeps the address meanwhile.
namespace RVNOpenExternallyAlert {

inline constexpr const char* titleKey = "ALERT_OPEN_URL_IN_SAFARI";
inline constexpr const char* cancelKey = "ALERT_OPEN_URL_IN_SAFARI_BUTTON_1_TEXT";
inline constexpr const char* openKey = "ALERT_OPEN_URL_IN_SAFARI_BUTTON_2_TEXT";

std::shared_ptr<platform::AlertView> show(std::weak_ptr<platform::AlertViewDelegate> delegate);
// Whether the button clicked in that alert is the one that opens the address.
bool opens(const platform::AlertView& alertView, int buttonIndex);

}  // namespace RVNOpenExternallyAlert
