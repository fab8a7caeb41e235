#pragma once

#include <memory>
#include <optional>
#include <string>

#include <webkit/webkit.h>

#include "gtk/platform/DeliveryQueue.h"
#include "platform/AliveGuard.h"
#include "platform/MainQueue.h"
#include "platform/web/WebViewBackend.h"
#include "platform/web/WebViewBackendFactory.h"

namespace platform::gtk {

class CookieMirror;
class NetworkSessions;
class WebKitAuthentication;
class WebKitBridgeWatch;

// A web view's engine on WebKitGTK: a WebKitWebView in its process pool's network session,
// with the configuration's user scripts, every navigation action and response asked of the
// delegate (WebKit waits for the answer) except bridge addresses, which only the top frame's
// own document may send (WebKitBridgeWatch), the load events and failures turned into the
// delegate's calls with the platform's error codes, and scripts evaluated in the page. The
// WebKitWebView widget is shown by the screen renderer wherever the web view sits in the
// screen model, so that one web view moves between screens as the model moves it.
class WebKitEngine final : public WebViewBackend {
public:
    WebKitEngine(WebView& webView, MainQueue& queue, NetworkSessions& sessions);
    ~WebKitEngine() override;
    WebKitEngine(const WebKitEngine&) = delete;
    WebKitEngine& operator=(const WebKitEngine&) = delete;

    // A maker for WebViewBackendFactory::install, for the current environment.
    static WebViewBackendFactory::Maker maker();
    // The WebKitGTK engine behind the web view, or none for another engine.
    static WebKitEngine* of(WebView& webView);
    static const WebKitEngine* of(const WebView& webView);

    // The engine's widget (owned by the engine; add a reference to keep it longer).
    GtkWidget* widget() const { return GTK_WIDGET(view_); }
    WebKitWebView* webKitView() const { return view_; }

    void load(const URLRequest& request) override;
    void reload() override;
    void stopLoading() override;
    bool canGoBack() const override;
    void goBack() override;
    bool isLoading() const override;
    std::string url() const override { return committedURL_; }
    std::string title() const override;
    void evaluateJavaScript(const std::string& script, WebView::ScriptCompletion completion) override;
    std::string defaultUserAgent() const override { return engineUserAgent_; }
    void customUserAgentChanged() override;

private:
    struct Decision;
    struct ScriptCall;
    using DelegateCall = std::function<void(NavigationDelegate&, WebView&)>;

    void connectSignals();
    void addUserScripts();
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
    static gboolean onTlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer self);
    static void onUriChanged(GObject*, GParamSpec*, gpointer self);
    static void scriptFinished(GObject* view, GAsyncResult* result, gpointer call);

    void askAction(WebKitPolicyDecision* decision, bool newWindow);
    // A bridge address that the top frame's own document sent (see WebKitBridgeWatch).
    void bridgeAddressSent(const std::string& address, const std::string& documentAddress);
    void askResponse(WebKitPolicyDecision* decision);
    void loadChanged(WebKitLoadEvent event);
    void loadFailed(WebKitLoadEvent event, const Error& error);
    void tell(DelegateCall call, bool afterCookieSync = false);
    void startTimer(double seconds);
    void stopTimer();
    void timedOut();

    WebView& webView_;
    MainQueue& queue_;
    std::weak_ptr<CookieMirror> cookies_;
    WebKitWebView* view_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    std::unique_ptr<WebKitBridgeWatch> bridgeWatch_;
    std::unique_ptr<WebKitAuthentication> authentication_;
    DeliveryQueue delivery_;
    platform::AliveGuard life_;
    std::string engineUserAgent_;
    std::string committedURL_;
    std::string requestedURL_;
    bool requested_ = false;   // load() called, WebKit not yet started
    bool failed_ = false;      // the current navigation reported a failure
    bool timedOut_ = false;
    std::optional<MainQueue::TaskId> timer_;
};

}  // namespace platform::gtk
