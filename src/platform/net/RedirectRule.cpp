/*
 * Works out the follow-up request in order: the answer needs a followed status and a usable
 * Location, the method and body are kept or reduced to a GET, and credentials are dropped if the
 * origin changed. No hops are counted here.
 */
#include "platform/net/RedirectRule.h"

#include "platform/net/Cookie.h"

namespace platform {
namespace {

bool isFollowedStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool becomesGet(int status, const std::string& method) {
    // A PUT answered with 303 becomes a GET, but with 302 it stays a PUT with its body.
    if (status == 303) return method != "HEAD";
    return (status == 301 || status == 302) && method == "POST";
}

}  // namespace

bool RedirectRule::sameOrigin(const Url& a, const Url& b) {
    return a.scheme() == b.scheme() && Cookie::canonicalHost(a) == Cookie::canonicalHost(b) &&
           a.effectivePort() == b.effectivePort();
}

std::optional<HttpRequest> RedirectRule::next(const HttpRequest& sent, const HttpResponse& answer) {
    if (!isFollowedStatus(answer.statusCode)) return std::nullopt;
    const auto location = answer.headers.value("Location");
    if (!location || location->empty()) return std::nullopt;
    auto target = answer.url.resolved(*location);
    if (!target || (target->scheme() != "http" && target->scheme() != "https")) return std::nullopt;

    HttpRequest next{sent.method, target->withoutFragment(), sent.headers, sent.body};
    if (becomesGet(answer.statusCode, sent.method)) {
        next.method = "GET";
        next.body.clear();
        next.headers.remove("Content-Type");
        next.headers.remove("Content-Length");
    }
    if (!sameOrigin(sent.url, next.url)) {
        next.headers.remove("Authorization");
        next.headers.remove("Cookie");
    }
    return next;
}

}  // namespace platform
