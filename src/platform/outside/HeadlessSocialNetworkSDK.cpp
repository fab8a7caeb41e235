/*
 * Counts launches and activations, keeps the opened addresses and logs each call. Its answer to an
 * opened address depends only on the claimed prefix.
 */
#include "platform/outside/HeadlessSocialNetworkSDK.h"

namespace platform {

HeadlessSocialNetworkSDK::HeadlessSocialNetworkSDK(std::shared_ptr<OutsideCallLog> log)
    : log_(std::move(log)) {}

bool HeadlessSocialNetworkSDK::applicationDidFinishLaunchingWithOptions(
    const ApplicationLaunchOptions& options) {
    ++launches_;
    log_->record(std::string("socialSDK.didFinishLaunching") + (options.empty() ? "" : " withOptions"));
    return true;
}

bool HeadlessSocialNetworkSDK::applicationOpenURLSourceApplicationAnnotation(
    const std::string& url, const std::string& sourceApplication, const nlohmann::json& /*annotation*/) {
    opened_.push_back(url);
    log_->record("socialSDK.openURL " + url + " " + sourceApplication);
    return !claimedPrefix_.empty() && url.rfind(claimedPrefix_, 0) == 0;
}

void HeadlessSocialNetworkSDK::activateApp() {
    ++activations_;
    log_->record("socialSDK.activateApp");
}

}  // namespace platform
