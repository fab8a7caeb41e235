#pragma once

#include <memory>

#include "platform/screen/AlertController.h"

// The standard alert for a server that cannot be reached.
namespace NoConnectionAlert {
inline constexpr const char* title = "Oops!";
inline constexpr const char* messageKey = "CONSIGMENT_NO_INTERNET_ALERT_TITLE";
inline constexpr const char* buttonTitle = "OK";
}  // namespace NoConnectionAlert

// A new alert titled "Oops!" with the looked-up no-internet message and one "OK" button that
// only dismisses it; the caller presents it.
std::shared_ptr<platform::AlertController> noConnectionAlertController();
