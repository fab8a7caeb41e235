#pragma once

#include <string>

namespace platform {

// Hands addresses that the application does not show itself to the system (browser, maps,
// telephone). The desktop back end launches the system's handler; the headless one records.
class ExternalOpener {
public:
    virtual ~ExternalOpener() = default;
    virtual bool canOpenURL(const std::string& url) const = 0;
    virtual bool openURL(const std::string& url) = 0;
};

}  // namespace platform
