#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/SocialNetworkSDK.h"

namespace platform {

// The social-network SDK of the headless back end: records what it is told; it claims the
// addresses whose scheme begins with the prefix it is given (none by default).
class HeadlessSocialNetworkSDK : public SocialNetworkSDK {
public:
    explicit HeadlessSocialNetworkSDK(std::shared_ptr<OutsideCallLog> log);

    bool applicationDidFinishLaunchingWithOptions(const ApplicationLaunchOptions& options) override;
    bool applicationOpenURLSourceApplicationAnnotation(const std::string& url,
                                                      const std::string& sourceApplication,
                                                      const nlohmann::json& annotation) override;
    void activateApp() override;

    void setClaimedSchemePrefix(std::string prefix) { claimedPrefix_ = std::move(prefix); }
    int launches() const { return launches_; }
    int activations() const { return activations_; }
    const std::vector<std::string>& openedURLs() const { return opened_; }

private:
    std::shared_ptr<OutsideCallLog> log_;
    std::string claimedPrefix_;
    int launches_ = 0;
    int activations_ = 0;
    std::vector<std::string> opened_;
};

}  // namespace platform
