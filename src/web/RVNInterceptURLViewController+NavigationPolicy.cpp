// The intercepted page's navigation policy: which links leave the application, which lead
// back to the map, and the payment pages' back button.
#include "web/RVNInterceptURLViewController.h"

#include "platform/Application.h"
#include "platform/screen/AlertView.h"
#include "web/RVNInterceptedHosts.h"
#include "web/RVNNavigationRules.h"
#include "web/RVNOpenExternallyAlert.h"
#include "web/ViewControllerWebViewNavigation.h"

using platform::NavigationActionPolicy;

namespace {

constexpr const char* logPrefix = "INTERCEPTER";
constexpr const char* cancelPathText = "cancel";
constexpr const char* termsPathTexts[] = {"vilkar", "kundeservice"};

std::string hostOf(const std::string& address) {
    const auto url = platform::Url::parse(address);
    return url ? url->host() : std::string();
}

std::string pathOf(const std::string& address) {
    const auto url = platform::Url::parse(address);
    return url ? url->path() : std::string();
}

// Whether the address text has a path: after the authority of a hierarchical address, a "/";
// after the scheme of any other, some text.
bool hasPath(const std::string& address) {
    const auto schemeEnd = address.find(':');
    if (schemeEnd == std::string::npos) return !address.empty();
    if (address.compare(schemeEnd, 3, "://") != 0) return schemeEnd + 1 < address.size();
    const auto authorityEnd = address.find_first_of("/?#", schemeEnd + 3);
    return authorityEnd != std::string::npos && address[authorityEnd] == '/';
}

bool isLink(const RVNNavigationRequest& request) {
    return request.action.navigationType == platform::NavigationType::linkActivated;
}

bool pathContains(const std::string& address, const char* text) {
    return pathOf(address).find(text) != std::string::npos;
}

}  // namespace

// Before any rule: the bridge takes its own addresses (and those of untrusted pages); every
// other answer is the bridge's "allow".
RVNNavigationPolicy RVNInterceptURLViewController::makeNavigationPolicy() {
    auto weak = weakSelf();
    auto cancelling = [weak](std::string name, bool (RVNInterceptURLViewController::*applies)(const RVNNavigationRequest&) const,
                             void (RVNInterceptURLViewController::*act)(const std::string&)) {
        return RVNNavigationRule{std::move(name),
                                 [weak, applies](const RVNNavigationRequest& request) {
                                     auto screen = weak.lock();
                                     return screen && ((*screen).*applies)(request);
                                 },
                                 [weak, act](const RVNNavigationRequest& request) {
                                     if (auto screen = weak.lock()) ((*screen).*act)(request.url());
                                     return NavigationActionPolicy::cancel;
                                 }};
    };
    return RVNNavigationPolicy({
        RVNNavigationRules::bridgeAddress(logPrefix),
        RVNNavigationRules::interceptedAddress(
            "application address",
            [weak](const std::string& url) {
                auto screen = weak.lock();
                return screen && screen->opensAnApplication(url);
            },
            [weak](const std::string&) {
                if (auto screen = weak.lock()) screen->segueToMapController();
            }),
        RVNNavigationRule{"identity provider cancel link",
                          [weak](const RVNNavigationRequest& request) {
                              auto screen = weak.lock();
                              return screen && screen->isIdentityProviderCancelLink(request);
                          },
                          [](const RVNNavigationRequest& request) {
                              request.webView.reload();
                              return NavigationActionPolicy::cancel;
                          }},
        cancelling("external link to another host", &RVNInterceptURLViewController::isExternalLinkToAnotherHost,
                   &RVNInterceptURLViewController::offerToOpenExternally),
        cancelling("terms link", &RVNInterceptURLViewController::isTermsLink,
                   &RVNInterceptURLViewController::offerToOpenExternally),
        RVNNavigationRule{"page address", [](const RVNNavigationRequest&) { return true; },
                          [weak, page = RVNNavigationRules::pageAddress(logPrefix)](const RVNNavigationRequest& request) {
                              if (auto screen = weak.lock()) screen->updatePaymentBackButton(request.url());
                              return page.decide(request);
                          }},
    });
}

void RVNInterceptURLViewController::decidePolicyForNavigationAction(
    platform::WebView& webView, const platform::NavigationAction& action,
    std::function<void(platform::NavigationActionPolicy)> decisionHandler) {
    showModalBackButtonIfProfileRooted();
    decisionHandler(navigationPolicy_.decide({webView, action}));
}

// Another application's address (not http or https) that the system can open: the page has
// finished its flow, and the user goes on to the map instead.
bool RVNInterceptURLViewController::opensAnApplication(const std::string& url) const {
    const std::string scheme = platform::URLRequest::withURL(url).scheme();
    if (scheme.empty() || scheme == "http" || scheme == "https") return false;
    return platform::Application::sharedApplication().canOpenURL(url);
}

// On a profile-rooted screen, the identity provider's cancel link (or its address without a
// path) reloads the page instead of leaving it.
bool RVNInterceptURLViewController::isIdentityProviderCancelLink(const RVNNavigationRequest& request) const {
    if (!isLink(request) || !isProfileRooted()) return false;
    const std::string& url = request.url();
    if (hasPath(url) && !pathContains(url, cancelPathText)) return false;
    const std::string host = hostOf(url);
    return host.empty() || RVNInterceptedHosts::containsAny(host, RVNInterceptedHosts::identityProviderHosts());
}

// A pushed instance has no address of its own: every external link is another host's.
bool RVNInterceptURLViewController::isExternalLinkToAnotherHost(const RVNNavigationRequest& request) const {
    if (isProfileRooted() || !RVNNavigationRules::isLinkToOpenExternally(request.action)) return false;
    return !interceptURL_ || hostOf(request.url()) != hostOf(*interceptURL_);
}

bool RVNInterceptURLViewController::isTermsLink(const RVNNavigationRequest& request) const {
    if (!isLink(request) || !isProfileRooted()) return false;
    const std::string& url = request.url();
    if (!hasPath(url)) return true;
    for (const char* text : termsPathTexts) {
        if (pathContains(url, text)) return true;
    }
    return false;
}

void RVNInterceptURLViewController::offerToOpenExternally(const std::string& url) {
    currentTappedURL_ = url;
    RVNOpenExternallyAlert::show(weakSelf());
}

void RVNInterceptURLViewController::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) {
    if (!RVNOpenExternallyAlert::opens(alertView, buttonIndex) || !currentTappedURL_) return;
    platform::Application::sharedApplication().openURL(*currentTappedURL_);
}

// The payment terminals' pages get a back button of their own (a profile-rooted screen keeps
// its modal one); any other page has none.
void RVNInterceptURLViewController::updatePaymentBackButton(const std::string& url) {
    const std::string host = hostOf(url);
    if (host.empty() || RVNInterceptedHosts::containsAny(host, RVNInterceptedHosts::paymentTerminalHosts())) {
        if (!isProfileRooted()) rvn_setBackButtonForPaymentPage(*this);
    } else {
        navigationItem().setLeftBarButtonItems({});
    }
}
