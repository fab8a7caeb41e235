/*
 * Looks up the context in the current environment, passing a factory that builds it.
 */
#include "web/RVNNavigationContext.h"

#include "platform/Environment.h"

RVNNavigationContext& RVNNavigationContext::shared() {
    return platform::Environment::current().shared<RVNNavigationContext>(
        [] { return std::make_unique<RVNNavigationContext>(); });
}
