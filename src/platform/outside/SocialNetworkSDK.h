#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/ApplicationLaunchOptions.h"

namespace platform {

// The social-network SDK: told of launches, of addresses handed to the application (it
// answers whether they were its own) and of activations.
class SocialNetworkSDK {
public:
    virtual ~SocialNetworkSDK() = default;
    virtual bool applicationDidFinishLaunchingWithOptions(const ApplicationLaunchOptions& options) = 0;
    virtual bool applicationOpenURLSourceApplicationAnnotation(const std::string& url,
                                                              const std::string& sourceApplication,
                                                              const nlohmann::json& annotation) = 0;
    virtual void activateApp() = 0;
};

}  // namespace platform
