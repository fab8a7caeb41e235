/*
 * Decides whether a request is taken, and then marks it, sets one header and answers basic
 * challenges. take() copies the rules into a Load, so that the later steps of the load,
 * redirected() and answerFor(), work without the interceptor. The mark, a request property with
 * the value "true", links these steps: it stops a request from being taken twice, and answerFor()
 * requires it.
 */
#include "platform/net/RequestInterceptor.h"

#include "platform/AsciiCase.h"
#include "platform/ByteEncoding.h"

namespace platform {
namespace {

bool isUntouched(const std::string& untouchedHost, const Url& url) {
    // An empty rule exempts no host. The whole host is compared, so a subdomain of the untouched
    // host is not exempt.
    return !untouchedHost.empty() && equalsIgnoringAsciiCase(url.host(), untouchedHost);
}

// A value with a line break would start a header field of the sender's choosing.
bool isSendable(const std::string& value) {
    // The explicit length 3 is needed: without it the view would end before the NUL, which would
    // then not be searched for.
    return !value.empty() && value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

bool carriesMark(const HttpRequest& request, const std::string& mark) {
    const auto found = request.properties.find(mark);
    return found != request.properties.end() && found->second == "true";
}

// A missing or unsendable value leaves the field as the request already had it. For the untouched
// host the field is removed, because a redirected request may have inherited it from the one
// before.
void applyHeader(const RequestInterceptor::Load& load, HttpRequest& request) {
    if (load.headerName.empty()) return;
    if (isUntouched(load.untouchedHost, request.url)) {
        request.headers.remove(load.headerName);
    } else if (load.headerValue && isSendable(*load.headerValue)) {
        request.headers.set(load.headerName, *load.headerValue);
    }
}

std::optional<BasicCredential> protectedCredential(const std::vector<std::string>& fragments,
                                                  const std::optional<BasicCredential>& credential,
                                                  const std::string& address) {
    if (!credential) return std::nullopt;
    for (const auto& fragment : fragments) {
        // An empty fragment would be found in every address, so it is skipped.
        if (!fragment.empty() && address.find(fragment) != std::string::npos) return credential;
    }
    return std::nullopt;
}

}  // namespace

bool RequestInterceptor::isBasicChallenge(const HttpResponse& response) {
    if (response.statusCode != 401) return false;
    for (const auto& challenge : response.headers.values("WWW-Authenticate")) {
        // For a bare "Basic" find() gives npos and substr() takes the whole value; "Basic realm=x"
        // is cut to "Basic".
        const auto scheme = challenge.substr(0, challenge.find(' '));
        if (equalsIgnoringAsciiCase(scheme, "Basic")) return true;
    }
    return false;
}

bool RequestInterceptor::isRequestAlreadyHandled(const HttpRequest& request) const {
    return carriesMark(request, rules_.handledMark);
}

void RequestInterceptor::setRequestAlreadyHandled(HttpRequest& request) const {
    request.properties[rules_.handledMark] = "true";
}

bool RequestInterceptor::shouldInterceptHost(const HttpRequest& request) const {
    return !isUntouched(rules_.untouchedHost, request.url);
}

bool RequestInterceptor::canInitWithRequest(const HttpRequest& request) const {
    if (isRequestAlreadyHandled(request) || request.url.string().empty()) return false;
    const std::string scheme = asciiLowercase(request.url.scheme());
    if (scheme != "http" && scheme != "https") return false;
    return shouldInterceptHost(request);
}

RequestInterceptor::Load RequestInterceptor::take(HttpRequest& request) const {
    // The header value is read even when the request is not taken, because a redirect may lead to
    // one that is.
    Load load{rules_.handledMark,   rules_.headerName,         rules_.headerValue ? rules_.headerValue() : std::nullopt,
              rules_.untouchedHost, rules_.protectedFragments, rules_.credential};
    if (!canInitWithRequest(request)) return load;
    applyHeader(load, request);
    setRequestAlreadyHandled(request);
    return load;
}

bool RequestInterceptor::Load::took(const HttpRequest& request) const { return carriesMark(request, handledMark); }

// Does not ask whether the previous request was taken, so a load that began on the untouched host
// is picked up once it is redirected elsewhere.
void RequestInterceptor::Load::redirected(HttpRequest& next) const {
    next.properties.erase(handledMark);
    applyHeader(*this, next);
    if (!isUntouched(untouchedHost, next.url)) next.properties[handledMark] = "true";
}

std::optional<std::string> RequestInterceptor::Load::answerFor(const HttpRequest& challenged) const {
    if (!took(challenged)) return std::nullopt;
    const auto answer = protectedCredential(protectedFragments, credential, challenged.url.string());
    if (!answer) return std::nullopt;
    // User "a" and password "b" are joined to "a:b", which gives "Basic YTpi".
    return "Basic " + ByteEncoding::base64(answer->user + ":" + answer->password);
}

// Goes by the address alone; unlike answerFor(), it needs no marked request.
std::optional<BasicCredential> RequestInterceptor::credentialFor(const std::string& address) const {
    return protectedCredential(rules_.protectedFragments, rules_.credential, address);
}

}  // namespace platform
