#pragma once

#include <string>

#include "platform/web/URLRequest.h"
#include "platform/web/WebView.h"

// The requests of the hosted pages, built the same way everywhere: address, cache policy,
// time-out and the native-login header. The rvn_load... operations start loading the request
// in the web view and return at once.
namespace PageRequests {

inline constexpr const char* receivePath = "receive.html";
inline constexpr const char* packagePathFormat = "receive/packages/%@.html";
inline constexpr const char* sentPath = "sent.html";
inline constexpr const char* authorizationPath = "api/oauth/authorizations/new";
inline constexpr const char* authorizationQueryFormat = "%@?response_type=code&client_id=%@&redirect_uri=%@&state=%@";
inline constexpr const char* loginRedirectURI = "http://localhost";
inline constexpr const char* nativeLoginHeader = "X-Valid-Native-Login";
inline constexpr double pageTimeout = 20;
inline constexpr double profileTimeout = 25;

// The base address with the path component after it, exactly one "/" between them.
std::string joinPathComponent(const std::string& base, const std::string& component);

platform::URLRequest baseURLRequest();
// The parcel identifier is one path segment: "/", "?", "#" and "%" in it are escaped.
platform::URLRequest baseURLRequestWithPackageID(const std::string& packageID);
platform::URLRequest sendeBaseURLRequest();
platform::URLRequest ravnorIDRequest(const std::string& clientID, const std::string& sessionRandomToken);
platform::URLRequest feedBackURLRequest(const std::string& address);
platform::URLRequest profileURLRequest();

}  // namespace PageRequests

void rvn_loadBaseURLRequest(platform::WebView& webView);
void rvn_loadBaseURLRequestWithPackageID(platform::WebView& webView, const std::string& packageID);
void rvn_loadSendeBaseURLRequest(platform::WebView& webView);
void rvn_loadRavnorIDRequestWithClientID(platform::WebView& webView, const std::string& clientID,
                                         const std::string& sessionRandomToken);
void rvn_loadFeedBackURLRequest(platform::WebView& webView, const std::string& address);
void rvn_loadProfileURLRequest(platform::WebView& webView);
