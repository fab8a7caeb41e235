/*
 * Decides by error code whether a failed load counts as offline, and builds and shows the alert
 * for it.
 */
#include "web/RVNWebOfflineHandling.h"

#include <algorithm>
#include <array>

#include "app/LocalizedText.h"
#include "platform/screen/AlertView.h"

namespace RVNWebOfflineHandling {
namespace {

using Code = platform::URLErrorCode;
// A page longer than the engine reads (-1103) shows nothing either, and only a retry can help.
constexpr std::array<long, 6> offlineCodes = {Code::notConnectedToInternet, Code::timedOut,
                                              Code::networkConnectionLost, Code::cannotConnectToHost,
                                              Code::cannotFindHost, Code::dataLengthExceedsMaximum};

}  // namespace

// Looks at the code alone: -1103 is in the list, -999 is not. The array's size is written out, so
// it must change with the list; a size too large would add zeros and make code 0 count as offline.
bool isOfflineError(const platform::Error& error) {
    return std::find(offlineCodes.begin(), offlineCodes.end(), error.code) != offlineCodes.end();
}

std::shared_ptr<platform::AlertView> showAlert(std::weak_ptr<platform::AlertViewDelegate> delegate, int tag) {
    auto alert = std::make_shared<platform::AlertView>(localizedString(alertTitleKey), "", std::move(delegate),
                                                       localizedString(alertCancelKey));
    // Set before showing, so the alert already carries its tag when it appears.
    if (tag != 0) alert->setTag(tag);
    alert->show();
    return alert;
}

}  // namespace RVNWebOfflineHandling
