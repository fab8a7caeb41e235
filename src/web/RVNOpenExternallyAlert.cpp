/*
 * Builds and shows the two-button question and interprets the answer, so that callers need not
 * know the button order. The address is not passed in, so the delegate must have stored it before
 * a click arrives.
 */
#include "web/RVNOpenExternallyAlert.h"

#include <string>
#include <vector>

#include "app/LocalizedText.h"
#include "platform/screen/AlertView.h"

namespace RVNOpenExternallyAlert {

std::shared_ptr<platform::AlertView> show(std::weak_ptr<platform::AlertViewDelegate> delegate) {
    auto alert = std::make_shared<platform::AlertView>(localizedString(titleKey), "", std::move(delegate),
                                                       localizedString(cancelKey),
                                                       std::vector<std::string>{localizedString(openKey)});
    alert->show();
    return alert;
}

// With cancel at index 0 and one other button, only index 1 gives true.
bool opens(const platform::AlertView& alertView, int buttonIndex) {
    return buttonIndex == alertView.firstOtherButtonIndex();
}

}  // namespace RVNOpenExternallyAlert
