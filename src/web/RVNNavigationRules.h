#pragma once

#include <functional>
#include <string>

#include "platform/web/URLRequest.h"
#include "web/RVNNavigationPolicy.h"

// The rules that the web screens' navigation policies are made of; each screen lists the ones
// it follows, in its own order.
namespace RVNNavigationRules {

using AddressAction = std::function<void(const std::string& url)>;
using AddressMatch = std::function<bool(const std::string& url)>;

// An empty address, or one that contains "about:blank", loads.
RVNNavigationRule blankPage();
// An address on host "localhost" (the login's redirects) is handed over and never loaded.
RVNNavigationRule loginRedirect(std::function<void(const platform::URLRequest&)> handle);
// An address the bridge takes (its own messages, or one from an untrusted page) is cancelled;
// logPrefix names the screen in the debug log ("CONS", "SENDE").
RVNNavigationRule bridgeAddress(std::string logPrefix);
// An address the screen intercepts opens natively instead of loading.
RVNNavigationRule interceptedAddress(std::string name, AddressMatch matches, AddressAction open);
// Whether the navigation is a tapped link with the query parameter target=external.
bool isLinkToOpenExternally(const platform::NavigationAction& action);
// A link with the query parameter target=external is offered to the system browser.
RVNNavigationRule externalLink(AddressAction offer);
// Everything else loads, as the bridge allowed it.
RVNNavigationRule pageAddress(std::string logPrefix);

}  // namespace RVNNavigationRules
