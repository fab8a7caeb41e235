#pragma once

#include <string>
#include <vector>

#include "platform/outside/ExternalOpener.h"

namespace platform {

// Records the addresses handed to the system; it can open every address with a scheme
// ("http:", "mailto:", "maps:") unless told otherwise.
class HeadlessExternalOpener : public ExternalOpener {
public:
    bool canOpenURL(const std::string& url) const override;
    bool openURL(const std::string& url) override;

    const std::vector<std::string>& openedURLs() const { return opened_; }
    // Schemes (without ":") that no application on the device handles.
    void setUnhandledSchemes(std::vector<std::string> schemes) { unhandled_ = std::move(schemes); }

private:
    std::vector<std::string> opened_;
    std::vector<std::string> unhandled_;
};

}  // namespace platform
