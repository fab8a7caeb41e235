#pragma once

#include "platform/web/PageHost.h"

namespace platform {

// The page side of a headless web view when nothing else plays it: answers
// "navigator.userAgent" with the web view's user agent and gives every other script the
// value null, without an error.
class DefaultPageHost final : public PageHost {
public:
    void evaluate(WebView& webView, const std::string& script, ScriptResult done) override;

    // Whether the script reads the user agent ("navigator.userAgent", blanks and a final ";"
    // aside).
    static bool readsUserAgent(const std::string& script);
};

}  // namespace platform
