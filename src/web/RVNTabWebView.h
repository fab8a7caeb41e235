#pragma once

#include <memory>

namespace platform {
class WebView;
}  // namespace platform

// The one web view of a web tab, as the tab's first screen creates it, and what every page
// of it gets when it has loaded.
namespace RVNTabWebView {

inline constexpr const char* viewportUserScript =
    "var meta = document.createElement('meta'); meta.setAttribute('name', 'viewport'); "
    "meta.setAttribute('content', 'width=device-width'); "
    "document.getElementsByTagName('head')[0].appendChild(meta);";
inline constexpr const char* viewportScript =
    "var meta = document.createElement('meta');meta.setAttribute('name', 'viewport');"
    "meta.setAttribute('content', 'width=device-width, initial-scale=1.0, maximum-scale=1.0, "
    "user-scalable=no');document.getElementsByTagName('head')[0].appendChild(meta);";

// The viewport user script at document end (main frame only), the shared process pool,
// width 320 and the screen's longer side high, no autoresizing-mask constraints, the
// program's user agent.
std::shared_ptr<platform::WebView> create();
// Composes the user agent on a throw-away web view.
void composeUserAgent();
// Fixes the viewport of a page that has loaded.
void applyLoadedPageViewport(platform::WebView& webView);

}  // namespace RVNTabWebView
