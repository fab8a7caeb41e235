#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/outside/ExternalOpener.h"

namespace platform::gtk {

// Opens addresses with the desktop's default handler (the browser, the mail program...).
// Only addresses of the schemes a page may hand out are opened: http, https, mailto, tel, sms
// and geo; a file or a program path never is.
class DesktopOpener final : public ExternalOpener {
public:
    // How an accepted address is handed to the desktop; g_app_info_launch_default_for_uri_async
    // unless replaced (tests).
    using Launcher = std::function<bool(const std::string& url)>;

    DesktopOpener();
    explicit DesktopOpener(Launcher launcher);

    bool canOpenURL(const std::string& url) const override;
    bool openURL(const std::string& url) override;

    static bool isOpenableScheme(const std::string& url);
    const std::vector<std::string>& opened() const { return opened_; }

private:
    Launcher launcher_;
    std::vector<std::string> opened_;
};

}  // namespace platform::gtk
