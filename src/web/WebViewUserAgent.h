#pragma once

#include <optional>
#include <string>

#include "platform/web/WebView.h"

// The program's user agent: the engine's own, then the application's version and name.
namespace TrakkoUserAgent {

inline constexpr const char* format = "%@ Trakko/%@ RavnorApp/%@";
inline constexpr const char* settingKey = "UserAgent";
inline constexpr const char* readScript = "navigator.userAgent";

// The user agent for the engine's own; without one, the application's part alone.
std::string compose(const std::optional<std::string>& ownUserAgent, const std::optional<std::string>& bundleVersion,
                    const std::optional<std::string>& ravnorApp);
// The one registered by rvn_setTrakkoUserAgent, if any.
std::optional<std::string> registered();

}  // namespace TrakkoUserAgent

// Composes the user agent from the web view's own (read synchronously from the page) and
// registers it as the default of the setting "UserAgent", then synchronises.
void rvn_setTrakkoUserAgent(platform::WebView& webView);
// Gives the web view the registered user agent; nothing when none was registered.
void rvn_applyTrakkoUserAgent(platform::WebView& webView);
