#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/Navigation.h"

namespace platform {
class WebView;
}  // namespace platform

// One navigation a hosted page asks for, as the rules of a policy see it.
struct RVNNavigationRequest {
    platform::WebView& webView;
    const platform::NavigationAction& action;

    const std::string& url() const { return action.request.url; }
};

// One rule of a web screen's navigation policy: whether it answers the navigation, and with
// what (a rule may act before it answers: open a screen, ask the user, start the login).
struct RVNNavigationRule {
    std::string name;
    std::function<bool(const RVNNavigationRequest&)> applies;
    std::function<platform::NavigationActionPolicy(const RVNNavigationRequest&)> decide;
};

// A web screen's navigation policy: an ordered list of rules, of which the first that applies
// answers, so every navigation is answered exactly once. A list whose rules all pass cancels.
class RVNNavigationPolicy {
public:
    RVNNavigationPolicy() = default;
    explicit RVNNavigationPolicy(std::vector<RVNNavigationRule> rules) : rules_(std::move(rules)) {}

    struct Decision {
        platform::NavigationActionPolicy policy;
        std::string rule;  // the name of the rule that answered; empty when none applied
    };

    platform::NavigationActionPolicy decide(const RVNNavigationRequest& request) const {
        return decideWithRule(request).policy;
    }
    Decision decideWithRule(const RVNNavigationRequest& request) const;
    const std::vector<RVNNavigationRule>& rules() const { return rules_; }

private:
    std::vector<RVNNavigationRule> rules_;
};
