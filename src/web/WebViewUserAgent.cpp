/*
 * Composes the program's user agent, keeps it in the user defaults and hands it to web views.
 * Registration has to come first, as applying only reads what was registered.
 */
#include "web/WebViewUserAgent.h"

#include "app/BuildSettings.h"
#include "platform/Environment.h"
#include "platform/StringFormat.h"
#include "platform/UserDefaults.h"
#include "services/DebugLog.h"
#include "web/WebViewScriptEvaluation.h"

namespace TrakkoUserAgent {

std::string compose(const std::optional<std::string>& ownUserAgent, const std::optional<std::string>& bundleVersion,
                    const std::optional<std::string>& ravnorApp) {
    // Without the engine's own text the first placeholder becomes empty and the text starts with
    // the format's space, " Trakko/...", which substr(1) cuts off.
    const std::string full = platform::stringWithFormat(format, {ownUserAgent.value_or(""), bundleVersion, ravnorApp});
    return ownUserAgent && !ownUserAgent->empty() ? full : full.substr(1);
}

std::optional<std::string> registered() {
    return platform::Environment::current().userDefaults().string(settingKey);
}

}  // namespace TrakkoUserAgent

void rvn_setTrakkoUserAgent(platform::WebView& webView) {
    const auto version = BuildSettings::string(BuildSettings::bundleVersion);
    const auto ravnorApp = BuildSettings::string(BuildSettings::ravnorApp);
    // This wait runs the main queue, so other work may happen before the next line. Without an
    // answer, the application's part alone is registered.
    const auto own = stringByEvaluatingJavaScriptFromString(webView, TrakkoUserAgent::readScript);
    if (!own) RVN_DLOG("rvn_setTrakkoUserAgent: the web view did not tell its user agent");
    const std::string userAgent = TrakkoUserAgent::compose(own, version, ravnorApp);
    auto& defaults = platform::Environment::current().userDefaults();
    defaults.registerDefaults({{TrakkoUserAgent::settingKey, userAgent}});
    defaults.synchronize();
}

void rvn_applyTrakkoUserAgent(platform::WebView& webView) {
    if (const auto userAgent = TrakkoUserAgent::registered()) webView.setCustomUserAgent(*userAgent);
}
