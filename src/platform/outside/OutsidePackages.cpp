/*
 * Builds one headless back end per package around a single call log and lets a front end swap any
 * of them. Callers reach the set through current(), which creates it on first use in the
 * environment. A package is never null, because the setters ignore null pointers, so the reference
 * getters can dereference without a check.
 */
#include "platform/outside/OutsidePackages.h"

#include "platform/Environment.h"
#include "platform/outside/HeadlessAnalytics.h"
#include "platform/outside/HeadlessCrashReporter.h"
#include "platform/outside/HeadlessRatingPrompt.h"
#include "platform/outside/HeadlessSocialNetworkSDK.h"

namespace platform {

OutsidePackages::OutsidePackages()
    : log_(std::make_shared<OutsideCallLog>()),
      analytics_(std::make_shared<HeadlessAnalytics>(log_)),
      crashReporter_(std::make_shared<HeadlessCrashReporter>(log_)),
      ratingPrompt_(std::make_shared<HeadlessRatingPrompt>(log_)),
      social_(std::make_shared<HeadlessSocialNetworkSDK>(log_)) {}

OutsidePackages::~OutsidePackages() = default;

OutsidePackages& OutsidePackages::current() {
    return Environment::current().shared<OutsidePackages>([] { return std::make_unique<OutsidePackages>(); });
}

void OutsidePackages::setAnalytics(std::shared_ptr<Analytics> analytics) {
    // A replaced back end is released here, so raw pointers obtained earlier from the headless
    // getters may dangle.
    if (analytics) analytics_ = std::move(analytics);
}

void OutsidePackages::setCrashReporter(std::shared_ptr<CrashReporter> reporter) {
    if (reporter) crashReporter_ = std::move(reporter);
}

void OutsidePackages::setRatingPrompt(std::shared_ptr<RatingPrompt> prompt) {
    if (prompt) ratingPrompt_ = std::move(prompt);
}

void OutsidePackages::setSocialNetworkSDK(std::shared_ptr<SocialNetworkSDK> sdk) {
    if (sdk) social_ = std::move(sdk);
}

HeadlessAnalytics* OutsidePackages::headlessAnalytics() const {
    // The cast yields null once a different implementation is installed. The pointer does not own
    // the package.
    return dynamic_cast<HeadlessAnalytics*>(analytics_.get());
}

HeadlessCrashReporter* OutsidePackages::headlessCrashReporter() const {
    return dynamic_cast<HeadlessCrashReporter*>(crashReporter_.get());
}

HeadlessRatingPrompt* OutsidePackages::headlessRatingPrompt() const {
    return dynamic_cast<HeadlessRatingPrompt*>(ratingPrompt_.get());
}

HeadlessSocialNetworkSDK* OutsidePackages::headlessSocialNetworkSDK() const {
    return dynamic_cast<HeadlessSocialNetworkSDK*>(social_.get());
}

}  // namespace platform
