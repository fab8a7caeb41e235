/*
 * Checks an address's scheme against a fixed list and passes accepted ones to a replaceable
 * launcher. canOpenURL and openURL share that check, so they accept the same schemes; openURL also
 * needs a launcher, and records an address only after the launcher has returned true.
 */
#include "gtk/platform/DesktopOpener.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <gio/gio.h>

#include "platform/AsciiCase.h"

namespace platform::gtk {
namespace {

bool launchWithDesktop(const std::string& url) {
    // The launch is asynchronous and has no callback, so true means that it was requested, not
    // that a program opened the address.
    g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, nullptr, nullptr);
    return true;
}

}  // namespace

DesktopOpener::DesktopOpener() : DesktopOpener(launchWithDesktop) {}

DesktopOpener::DesktopOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

bool DesktopOpener::isOpenableScheme(const std::string& url) {
    char* scheme = g_uri_parse_scheme(url.c_str());
    // Text without a scheme, such as "page.html", parses to null and is refused.
    if (scheme == nullptr) return false;
    // Schemes ignore case, so "HTTPS" has to match "https" in the list.
    const std::string lowered = asciiLowercase(scheme);
    g_free(scheme);
    static const std::array<const char*, 6> allowed{"http", "https", "mailto", "tel", "sms", "geo"};
    return std::find(allowed.begin(), allowed.end(), lowered) != allowed.end();
}

bool DesktopOpener::canOpenURL(const std::string& url) const { return isOpenableScheme(url); }

bool DesktopOpener::openURL(const std::string& url) {
    if (!isOpenableScheme(url) || !launcher_) return false;
    if (!launcher_(url)) return false;
    opened_.push_back(url);
    return true;
}

}  // namespace platform::gtk
