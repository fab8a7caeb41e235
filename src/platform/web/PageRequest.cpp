/*
 * Builds the HTTP request for one hop of a page load and works out from the answer whether another
 * hop follows. Since forHop switches redirect following off, a redirect answer comes back to the
 * caller, who hands it to redirected and sends the request it returns through forHop again.
 * Nothing is remembered between calls: hops are not counted here, and cookies are looked up anew
 * for each address.
 */
#include "platform/web/PageRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/AsciiCharacter.h"
#include "platform/AsciiCase.h"
#include "platform/net/HttpBody.h"
#include "platform/net/RedirectRule.h"

namespace platform {
namespace {

bool isRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A 303 after HEAD stays HEAD, and a 302 after PUT stays PUT with its body; 307 and 308 never
// change the method.
bool becomesGet(int status, const std::string& method) {
    if (status == 303) return method != "HEAD";
    return (status == 301 || status == 302) && method == "POST";
}

// The address a Location names, read against the address that answered.
std::optional<std::string> target(const std::string& sentURL, const std::string& location) {
    if (auto base = Url::parse(sentURL)) {
        if (auto resolved = base->resolved(location)) return resolved->string();
    }
    // Reached when the base does not parse or cannot resolve the text; "/next" names no scheme, so
    // it then leads nowhere.
    if (!URLRequest::withURL(location).scheme().empty()) return location;
    return std::nullopt;
}

// An address that does not parse counts as another origin, so redirected drops the credentials for
// it.
bool sameOrigin(const std::string& a, const std::string& b) {
    auto first = Url::parse(a);
    auto second = Url::parse(b);
    return first && second && RedirectRule::sameOrigin(*first, *second);
}

}  // namespace

HttpSession::Request PageRequest::forHop(const URLRequest& request, const CookieStore& cookies,
                                         const std::string& userAgent) {
    HttpSession::Request hop;
    hop.method = request.method;
    hop.address = request.url;
    hop.headers = request.headers;
    hop.followRedirects = false;
    hop.acceptAnyStatus = true;
    hop.timeoutSeconds = request.timeoutInterval;
    // Set after the headers were copied, because that assignment would wipe it out.
    hop.headers.set("User-Agent", userAgent);
    if (auto url = request.parsedURL()) {
        if (auto cookieHeader = cookies.cookieHeaderFor(*url)) hop.headers.set("Cookie", *cookieHeader);
    }
    if (request.cachePolicy == URLRequest::CachePolicy::reloadIgnoringLocalCacheData) {
        hop.headers.set("Cache-Control", "no-cache");
        hop.headers.set("Pragma", "no-cache");
    }
    // A POST gets a body even when it is empty; a GET gets one only when there is something to
    // send.
    if (!request.body.empty() || (request.method != "GET" && request.method != "HEAD")) {
        hop.body = HttpBody::raw(request.body, request.headers.value("Content-Type").value_or(""));
    }
    return hop;
}

std::optional<URLRequest> PageRequest::redirected(const URLRequest& sent, const HttpResponse& answer) {
    if (!isRedirectStatus(answer.statusCode)) return std::nullopt;
    const auto location = answer.headers.value("Location");
    if (!location || location->empty()) return std::nullopt;
    const std::string sentURL = answer.url.string().empty() ? sent.url : answer.url.string();
    auto address = target(sentURL, *location);
    if (!address) return std::nullopt;

    URLRequest next = sent;
    next.url = *address;
    if (becomesGet(answer.statusCode, sent.method)) {
        next.method = "GET";
        next.body.clear();
        next.headers.remove("Content-Type");
        next.headers.remove("Content-Length");
    }
    if (!sameOrigin(sentURL, next.url)) {
        next.headers.remove("Authorization");
        next.headers.remove("Cookie");
    }
    return next;
}

std::string PageRequest::mimeType(const HttpHeaders& headers) {
    std::string type = headers.value("Content-Type").value_or("");
    // Without a ';' find gives npos and substr keeps the whole value; "Text/HTML; charset=utf-8"
    // ends as "text/html".
    type = type.substr(0, type.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return platform::isAsciiSpace(c); }), type.end());
    return type.empty() ? "text/html" : asciiLowercase(type);
}

}  // namespace platform
