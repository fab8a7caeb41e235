#pragma once

#include <memory>

#include "platform/outside/Analytics.h"
#include "platform/outside/CrashReporter.h"
#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/RatingPrompt.h"
#include "platform/outside/SocialNetworkSDK.h"

namespace platform {

class HeadlessAnalytics;
class HeadlessCrashReporter;
class HeadlessRatingPrompt;
class HeadlessSocialNetworkSDK;

// The outside packages of one run: usage analytics, crash reporter, rating prompt and
// social-network SDK. Each is the headless back end (sharing one call log) until a front end
// installs its own. One per Environment.
class OutsidePackages {
public:
    OutsidePackages();
    ~OutsidePackages();
    OutsidePackages(const OutsidePackages&) = delete;
    OutsidePackages& operator=(const OutsidePackages&) = delete;

    static OutsidePackages& current();

    Analytics& analytics() { return *analytics_; }
    CrashReporter& crashReporter() { return *crashReporter_; }
    RatingPrompt& ratingPrompt() { return *ratingPrompt_; }
    SocialNetworkSDK& socialNetworkSDK() { return *social_; }

    void setAnalytics(std::shared_ptr<Analytics> analytics);
    void setCrashReporter(std::shared_ptr<CrashReporter> reporter);
    void setRatingPrompt(std::shared_ptr<RatingPrompt> prompt);
    void setSocialNetworkSDK(std::shared_ptr<SocialNetworkSDK> sdk);

    // The headless back ends; none for a package that was replaced.
    HeadlessAnalytics* headlessAnalytics() const;
    HeadlessCrashReporter* headlessCrashReporter() const;
    HeadlessRatingPrompt* headlessRatingPrompt() const;
    HeadlessSocialNetworkSDK* headlessSocialNetworkSDK() const;
    // What the headless back ends were told, in order.
    OutsideCallLog& callLog() { return *log_; }

private:
    std::shared_ptr<OutsideCallLog> log_;
    std::shared_ptr<Analytics> analytics_;
    std::shared_ptr<CrashReporter> crashReporter_;
    std::shared_ptr<RatingPrompt> ratingPrompt_;
    std::shared_ptr<SocialNetworkSDK> social_;
};

}  // namespace platform
