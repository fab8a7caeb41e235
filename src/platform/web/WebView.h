#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/Error.h"
#include "platform/screen/View.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/URLRequest.h"
#include "platform/web/WebViewConfiguration.h"

namespace platform {

class WebViewBackend;

// A view that shows web pages. The engine behind it is a WebViewBackend made by the current
// environment's WebViewBackendFactory (the headless engine unless a front end installs its
// own). Create it with std::make_shared; use it on the main thread, inside a platform
// Environment that outlives it.
//
// Every delegate call and every completion arrives from a main-queue task, never from inside
// the call that caused it: load() returns before the delegate is first asked anything.
class WebView : public View {
public:
    // The result of a script as JSON (null when the script gave no value), or the error that
    // stopped it. Runs on the main queue, posted.
    using ScriptCompletion = std::function<void(nlohmann::json result, std::optional<Error> error)>;

    explicit WebView(WebViewConfiguration configuration = {}, Rect frame = {});
    ~WebView() override;

    std::string className() const override { return "WebView"; }

    // As given, except that the process pool is always set (a pool of its own when none was
    // given). Web views of one pool share its cookie store.
    const WebViewConfiguration& configuration() const { return configuration_; }
    ProcessPool& processPool() const { return *configuration_.processPool; }

    // Weak: the web view never keeps its delegate alive. None when unset or gone.
    std::shared_ptr<NavigationDelegate> navigationDelegate() const { return delegate_.lock(); }
    void setNavigationDelegate(std::weak_ptr<NavigationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Starts a navigation to the request; a navigation still in flight ends first with
    // "cancelled" (-999). The delegate is asked about the action before anything is sent.
    void load(const URLRequest& request);
    // Loads the shown page again (navigation type reload); nothing when no page was shown.
    void reload();
    // Ends the navigation in flight with "cancelled" (-999); nothing when none is.
    void stopLoading();
    // The back list holds the addresses of the shown (committed) main-frame pages.
    bool canGoBack() const;
    void goBack();
    // True from the start of a navigation until it finishes, fails or is cancelled.
    bool isLoading() const;
    // The address of the shown (committed) page, after redirects; "" before the first one.
    // A navigation in flight does not change it until it commits.
    std::string url() const;
    // The shown page's title; "" when it has none.
    std::string title() const;

    // Replaces the engine's own user agent when not empty.
    const std::string& customUserAgent() const { return customUserAgent_; }
    void setCustomUserAgent(std::string userAgent);
    // What requests send and pages see ("navigator.userAgent"): the custom user agent, else
    // the engine's own.
    std::string userAgent() const;

    // Runs a script in the shown page. Before the first page (or while one loads) the script
    // runs in the page shown now, which may be the empty initial page: it still completes,
    // with the value the page gives (null for most scripts) or with an error. A page that
    // never answers never completes: callers that wait must bound their wait.
    void evaluateJavaScript(const std::string& script, ScriptCompletion completion = {});

    // The engine behind this web view.
    WebViewBackend& backend() { return *backend_; }
    const WebViewBackend& backend() const { return *backend_; }

private:
    WebViewConfiguration configuration_;
    std::weak_ptr<NavigationDelegate> delegate_;
    std::string customUserAgent_;
    std::unique_ptr<WebViewBackend> backend_;
};

}  // namespace platform
