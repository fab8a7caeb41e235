#pragma once

namespace platform {

class AlertView;

// Told about an alert view's buttons, in the platform's order: clicked, will dismiss, did
// dismiss.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView&, int /*buttonIndex*/) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
};

}  // namespace platform
