#include "web/RVNNavigationPolicy.h"

const RVNNavigationRule* RVNNavigationPolicy::ruleFor(const RVNNavigationRequest& request) const {
    for (const RVNNavigationRule& rule : rules_) {
        if (rule.applies(request)) return &rule;
    }
    return nullptr;
}

platform::NavigationActionPolicy RVNNavigationPolicy::decide(const RVNNavigationRequest& request) const {
    const RVNNavigationRule* rule = ruleFor(request);
    return rule ? rule->decide(request) : platform::NavigationActionPolicy::cancel;
}
