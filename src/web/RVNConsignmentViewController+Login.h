#pragma once

// What the login, log-out and session-renewal flows of the received-parcels screen send and
// wait for.
namespace ConsignmentLogin {

inline constexpr const char* codeParameter = "code";
inline constexpr const char* stateParameter = "state";

// The identity service's log-out address: "ravnorIDURL", then "/logout/" and the client id.
inline constexpr const char* logoutAddressFormat = "%@/logout/%@";
inline constexpr double logoutTimeout = 20;
// The log-out page loads this long after the log-out has reset the screens.
inline constexpr double logoutPageDelay = 1.0;
// After a login the page is reloaded this long later, when the refresh button shows.
inline constexpr double loginReloadDelay = 5.0;

// Session renewal: a bad server response (-1011) is retried while at most this many retries
// have been made.
inline constexpr int maximumRetryCount = 1;
inline constexpr const char* renewalStepName = "RVNConsignmentViewController authenticateCookieTokens";
inline constexpr const char* renewedText = " reAuthenticate successful. calling refreshPackages jockey event";
inline constexpr const char* retryingFormat = "Attempting Retrying Cookies Token URL %d attempt out of %d";

}  // namespace ConsignmentLogin
