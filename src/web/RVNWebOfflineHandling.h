#pragma once

#include <memory>

#include "platform/net/Error.h"
#include "platform/screen/AlertViewDelegate.h"

namespace platform {
class AlertView;
}  // namespace platform

// What the web screens do when a page cannot reach the carrier: which load failures count as
// offline, the no-connection alert they show and the refresh button that lets the user retry.
namespace RVNWebOfflineHandling {

inline constexpr const char* alertTitleKey = "CONSIGMENT_NO_INTERNET_ALERT_TITLE";
inline constexpr const char* alertCancelKey = "CONSIGMENT_NO_INTERNET_ALERT_CANCEL_BUTTON";

// Not connected, timed out, connection lost, and a carrier that cannot be reached at all
// (host not found, connection refused); also a page longer than the engine reads. A cancelled
// load (-999) is none of them.
bool isOfflineError(const platform::Error& error);
// Shows the no-connection alert (empty message), tagged when tag is not 0.
std::shared_ptr<platform::AlertView> showAlert(std::weak_ptr<platform::AlertViewDelegate> delegate, int tag = 0);

}  // namespace RVNWebOfflineHandling
