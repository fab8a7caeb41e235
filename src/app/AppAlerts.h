#pragma once

#include <memory>

namespace platform {
class AlertController;
}  // namespace platform

namespace AppAlerts {

inline constexpr const char* noConnectionTitle = "Oops!";
inline constexpr const char* noConnectionMessageKey = "CONSIGMENT_NO_INTERNET_ALERT_TITLE";
inline constexpr const char* noConnectionButton = "OK";

// "Oops!" with the no-internet text and one "OK" button that only dismisses it; the caller
// presents it.
std::shared_ptr<platform::AlertController> noConnectionAlertController();

}  // namespace AppAlerts
