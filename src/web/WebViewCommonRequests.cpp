/*
 * Builds the requests for the hosted pages and starts loading them in a web view. The small
 * helpers of the unnamed namespace nest: one puts a path after the configured base address, the
 * next adds the cache policy and time-out, and the public builders differ in what they pass in.
 * Each rvn_load function builds its request anew and hands it straight to the web view, so no
 * state is kept between loads.
 */
#include "web/WebViewCommonRequests.h"

#include "app/BuildSettings.h"
#include "platform/StringFormat.h"
#include "platform/net/Url.h"

using platform::URLRequest;

namespace PageRequests {
namespace {

URLRequest pageRequest(std::string address, URLRequest::CachePolicy policy, double timeout) {
    URLRequest request = URLRequest::withURL(std::move(address));
    request.cachePolicy = policy;
    request.timeoutInterval = timeout;
    return request;
}

// A stored copy is used whatever its age, and the network is asked only when there is none.
URLRequest cachedPage(std::string address) {
    return pageRequest(std::move(address), URLRequest::CachePolicy::returnCacheDataElseLoad, pageTimeout);
}

std::string trakkoPage(const std::string& component) {
    return joinPathComponent(BuildSettings::required(BuildSettings::trakkoURL), component);
}

}  // namespace

// The slashes at the seam are trimmed on both sides before one is put back: "a//" and "/b" give
// head "a" and tail "b", so "a/b". A base that is empty or all slashes leaves "/b"; such a
// component leaves "a/".
std::string joinPathComponent(const std::string& base, const std::string& component) {
    const auto baseEnd = base.find_last_not_of('/');
    const auto componentStart = component.find_first_not_of('/');
    const std::string head = baseEnd == std::string::npos ? std::string() : base.substr(0, baseEnd + 1);
    const std::string tail = componentStart == std::string::npos ? std::string() : component.substr(componentStart);
    return head + "/" + tail;
}

URLRequest baseURLRequest() { return cachedPage(trakkoPage(receivePath)); }

URLRequest baseURLRequestWithPackageID(const std::string& packageID) {
    // The identifier is encoded before it enters the format, since afterwards its own slashes
    // could not be told from those of the path.
    const auto path = platform::stringWithFormat(packagePathFormat, {platform::Url::encodePathSegment(packageID)});
    return cachedPage(trakkoPage(path));
}

URLRequest sendeBaseURLRequest() { return cachedPage(trakkoPage(sentPath)); }

URLRequest ravnorIDRequest(const std::string& clientID, const std::string& sessionRandomToken) {
    const auto address = joinPathComponent(BuildSettings::required(BuildSettings::ravnorIDURL), authorizationPath);
    // The arguments fill the placeholders by position, so their order must follow
    // authorizationQueryFormat: address, client_id, redirect_uri, state.
    URLRequest request = cachedPage(platform::stringWithFormat(
        authorizationQueryFormat, {address, clientID, loginRedirectURI, sessionRandomToken}));
    request.headers.set(nativeLoginHeader, "1");
    return request;
}

URLRequest feedBackURLRequest(const std::string& address) { return cachedPage(address); }

// Unlike the other pages, this one skips the local cache, so a reload shows the present profile,
// and it waits 25 instead of 20.
URLRequest profileURLRequest() {
    return pageRequest(BuildSettings::required(BuildSettings::profileURL),
                       URLRequest::CachePolicy::reloadIgnoringLocalCacheData, profileTimeout);
}

}  // namespace PageRequests

void rvn_loadBaseURLRequest(platform::WebView& webView) { webView.load(PageRequests::baseURLRequest()); }

void rvn_loadBaseURLRequestWithPackageID(platform::WebView& webView, const std::string& packageID) {
    webView.load(PageRequests::baseURLRequestWithPackageID(packageID));
}

void rvn_loadSendeBaseURLRequest(platform::WebView& webView) { webView.load(PageRequests::sendeBaseURLRequest()); }

void rvn_loadRavnorIDRequestWithClientID(platform::WebView& webView, const std::string& clientID,
                                         const std::string& sessionRandomToken) {
    webView.load(PageRequests::ravnorIDRequest(clientID, sessionRandomToken));
}

void rvn_loadFeedBackURLRequest(platform::WebView& webView, const std::string& address) {
    webView.load(PageRequests::feedBackURLRequest(address));
}

void rvn_loadProfileURLRequest(platform::WebView& webView) { webView.load(PageRequests::profileURLRequest()); }
