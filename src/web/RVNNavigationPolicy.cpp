/*
 * Walks the rules in list order; a rule's decide, which may open screens, runs only once its
 * applies has returned true.
 */
#include "web/RVNNavigationPolicy.h"

RVNNavigationPolicy::Decision RVNNavigationPolicy::decideWithRule(const RVNNavigationRequest& request) const {
    for (const RVNNavigationRule& rule : rules_) {
        if (rule.applies(request)) return {rule.decide(request), rule.name};
    }
    // An empty list ends here too.
    return {platform::NavigationActionPolicy::cancel, {}};
}
