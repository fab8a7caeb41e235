/*
 * Builds the rules that a screen strings together into its navigation policy. Each factory returns
 * a name, a test and an answer, and moves the screen's callbacks into the closures, so a rule
 * keeps working after the factory has returned. Rules that hand an address to the screen run that
 * callback first and then cancel, which keeps the page where it is. The page rule accepts
 * everything, so a rule listed after it is never reached.
 */
#include "web/RVNNavigationRules.h"

#include "platform/AsciiCase.h"
#include "services/DebugLog.h"
#include "web/JockeyWK.h"
#include "web/URLRequestParameters.h"

using platform::NavigationActionPolicy;

namespace RVNNavigationRules {
namespace {

constexpr const char* blankAddress = "about:blank";
constexpr const char* localHost = "localhost";
constexpr const char* targetParameter = "target";
constexpr const char* externalTarget = "external";
constexpr const char* allowPolicyName = "WKNavigationActionPolicyAllow";
constexpr const char* cancelPolicyName = "WKNavigationActionPolicyCancel";

// Returns the policy unchanged, so a rule can log and answer in one expression. With the prefix
// "CONS" and cancel, the second line reads "CONS WKNavigationActionPolicyCancel". The prefix
// becomes part of the format string, so it must hold no percent sign.
NavigationActionPolicy logged(const std::string& prefix, const std::string& url, NavigationActionPolicy policy) {
    RVN_DLOG(prefix + " Load Url %@", url);
    RVN_DLOG(prefix + " %@", policy == NavigationActionPolicy::allow ? allowPolicyName : cancelPolicyName);
    return policy;
}

}  // namespace

// Only a tapped link counts: a script redirect or form submission carrying target=external gives
// false. So does a request without a parameter dictionary or without the parameter. The value is
// compared exactly, so target=External does not match.
bool isLinkToOpenExternally(const platform::NavigationAction& action) {
    if (action.navigationType != platform::NavigationType::linkActivated) return false;
    const auto parameters = rvn_parametersDictionary(action.request);
    if (!parameters) return false;
    const auto target = parameters->find(targetParameter);
    return target != parameters->end() && target->second == externalTarget;
}

RVNNavigationRule blankPage() {
    return {"blank page",
            [](const RVNNavigationRequest& request) {
                // The empty address needs its own test because it does not contain the blank
                // address. The search covers the whole string, so the text may stand anywhere in
                // it.
                return request.url().empty() || request.url().find(blankAddress) != std::string::npos;
            },
            [](const RVNNavigationRequest&) { return NavigationActionPolicy::allow; }};
}

RVNNavigationRule loginRedirect(std::function<void(const platform::URLRequest&)> handle) {
    return {"login redirect",
            [](const RVNNavigationRequest& request) {
                // An address that cannot be parsed is passed on to the next rule. Only the host is
                // compared, without regard to case, so "LOCALHOST" matches whatever the port or
                // path.
                const auto url = request.action.request.parsedURL();
                return url && platform::equalsIgnoringAsciiCase(url->host(), localHost);
            },
            [handle = std::move(handle)](const RVNNavigationRequest& request) {
                // The handler gets the whole request, since the login reads its answer from the
                // query parameters.
                handle(request.action.request);
                return NavigationActionPolicy::cancel;
            }};
}

RVNNavigationRule bridgeAddress(std::string logPrefix) {
    // The bridge returns false for an address it has taken, hence the negation. Where this rule
    // stands in a list decides which addresses the bridge gets to see.
    return {"bridge address",
            [](const RVNNavigationRequest& request) { return !JockeyWK::webView(request.webView, request.action); },
            [logPrefix = std::move(logPrefix)](const RVNNavigationRequest& request) {
                return logged(logPrefix, request.url(), NavigationActionPolicy::cancel);
            }};
}

RVNNavigationRule interceptedAddress(std::string name, AddressMatch matches, AddressAction open) {
    return {std::move(name),
            [matches = std::move(matches)](const RVNNavigationRequest& request) { return matches(request.url()); },
            [open = std::move(open)](const RVNNavigationRequest& request) {
                open(request.url());
                return NavigationActionPolicy::cancel;
            }};
}

RVNNavigationRule externalLink(AddressAction offer) {
    return {"external link",
            [](const RVNNavigationRequest& request) { return isLinkToOpenExternally(request.action); },
            [offer = std::move(offer)](const RVNNavigationRequest& request) {
                offer(request.url());
                return NavigationActionPolicy::cancel;
            }};
}

RVNNavigationRule pageAddress(std::string logPrefix) {
    return {"page address", [](const RVNNavigationRequest&) { return true; },
            [logPrefix = std::move(logPrefix)](const RVNNavigationRequest& request) {
                return logged(logPrefix, request.url(), NavigationActionPolicy::allow);
            }};
}

}  // namespace RVNNavigationRules
