#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/Error.h"
#include "platform/web/LoadedDocument.h"

namespace platform {

class WebView;

// What plays the page's script side in a headless web view: the engine runs no scripts
// itself and hands each one here. A test's scripted page or the console install their own
// (HeadlessWebEngine::setPageHost); the default host is DefaultPageHost.
class PageHost {
public:
    // The script's value (null when it gives none) or the error that stopped it. A host may
    // call it later; only the first call counts.
    using ScriptResult = std::function<void(nlohmann::json result, std::optional<Error> error)>;

    virtual ~PageHost() = default;

    // A script evaluated in the page webView shows (evaluateJavaScript, user scripts).
    virtual void evaluate(WebView& webView, const std::string& script, ScriptResult done) = 0;
    // A main-frame page was committed into webView; called before its user scripts at
    // document end and before the delegate hears that the navigation finished.
    virtual void documentLoaded(WebView& webView, const LoadedDocument& document) {
        (void)webView;
        (void)document;
    }
};

}  // namespace platform
