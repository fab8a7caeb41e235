#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/AliveGuard.h"
#include "platform/MainQueue.h"
#include "platform/net/HttpSession.h"
#include "platform/web/BackForwardList.h"
#include "platform/web/LoadedDocument.h"
#include "platform/web/PageHost.h"
#include "platform/web/WebViewBackend.h"
#include "platform/web/WebViewBackendFactory.h"

namespace platform {

class Reachability;

// The web view's engine without a screen: loads pages over HTTP (redirects one hop at a time,
// each asked of the delegate), keeps the pool's cookies on every hop, and leaves all page
// scripts to a PageHost. Frames other than the main one are not modelled: a sub-frame
// navigation is asked of the delegate and then goes no further. No cache: every load goes to
// the network, and "reload ignoring cached data" sends "Cache-Control: no-cache".
class HeadlessWebEngine final : public WebViewBackend {
public:
    static constexpr const char* engineUserAgent =
        "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)";
    static constexpr int defaultMaximumRedirects = 20;
    static constexpr std::size_t defaultMaximumPageBytes = 4u << 20;

    struct Options {
        std::string extraCaFile;  // PEM trust anchors added to the system's (a test authority)
        // When it reports no network, a load fails with "not connected" (-1009) unsent.
        std::shared_ptr<const Reachability> reachability;
        int maximumRedirects = defaultMaximumRedirects;  // one more fails with -1007
        // A longer document fails its load with -1103 when this much has arrived.
        std::size_t maximumPageBytes = defaultMaximumPageBytes;
    };

    HeadlessWebEngine(WebView& webView, MainQueue& queue);
    HeadlessWebEngine(WebView& webView, MainQueue& queue, Options options);
    ~HeadlessWebEngine() override;
    HeadlessWebEngine(const HeadlessWebEngine&) = delete;
    HeadlessWebEngine& operator=(const HeadlessWebEngine&) = delete;

    // A maker for WebViewBackendFactory::install, for the current environment's main queue.
    static WebViewBackendFactory::Maker maker();
    static WebViewBackendFactory::Maker maker(Options options);
    // The headless engine behind the web view, or none for another engine.
    static HeadlessWebEngine* of(WebView& webView);

    void load(const URLRequest& request) override;
    void reload() override;
    void stopLoading() override;
    bool canGoBack() const override { return history_.canGoBack(); }
    void goBack() override;
    bool isLoading() const override { return current_ != nullptr; }
    std::string url() const override { return document_ ? document_->url : std::string(); }
    std::string title() const override;
    void evaluateJavaScript(const std::string& script, WebView::ScriptCompletion completion) override;
    std::string defaultUserAgent() const override { return engineUserAgent; }

    // Who plays the page's scripts; null restores the DefaultPageHost.
    void setPageHost(std::shared_ptr<PageHost> host);
    PageHost& pageHost() const { return *pageHost_; }
    // The shown (committed) page; none before the first.
    const LoadedDocument* document() const { return document_ ? &*document_ : nullptr; }
    const BackForwardList& backForwardList() const { return history_; }

    // A navigation the page starts (a link, a form, a frame a script navigates): the delegate
    // decides, and an allowed main-frame navigation then loads like load() without a second
    // question. Without a source, the shown main-frame document started it.
    void pageNavigates(const NavigationAction& action);

private:
    struct Navigation;
    using NavigationPtr = std::shared_ptr<Navigation>;
    using Step = std::function<void()>;

    void begin(NavigationPtr navigation, bool askFirst);
    // A handler that counts its first answer only and goes on with then(allowed) on a later turn.
    template <class Policy>
    std::function<void(Policy)> decisionHandler(std::function<void(bool allowed)> then);
    void askAction(const NavigationAction& action, std::function<void(bool allowed)> then);
    void askResponse(const NavigationResponse& response, std::function<void(bool allowed)> then);
    void start(const NavigationPtr& navigation);
    void sendHop(const NavigationPtr& navigation);
    void sendHttp(const NavigationPtr& navigation);
    void hopEnded(const NavigationPtr& navigation, const HttpTaskPtr& task, const std::optional<Error>& error);
    void redirect(const NavigationPtr& navigation, URLRequest next);
    void decideResponse(const NavigationPtr& navigation, LoadedDocument document);
    void commit(const NavigationPtr& navigation, LoadedDocument document);
    void remember(const Navigation& navigation, const std::string& url);
    void runUserScripts(UserScript::InjectionTime time);
    void finish(const NavigationPtr& navigation);
    void fail(const NavigationPtr& navigation, const Error& error);
    void tellFailure(bool committed, const Error& error);
    void endQuietly(const NavigationPtr& navigation);
    void cancelCurrent();

    bool isCurrent(const NavigationPtr& navigation) const { return navigation && navigation == current_; }
    bool isOffline() const;
    void keepCookies(const HttpResponse& response);
    HttpSession& session();
    // The step, to run later: it does nothing once this engine is gone, and keeps the web view
    // alive while it runs (a delegate may drop its last reference from a callback).
    Step guarded(Step step);
    void post(Step step);
    void tellDelegate(const std::function<void(NavigationDelegate&)>& call);
    NavigationPtr navigationTo(URLRequest request, NavigationType type);

    WebView& webView_;
    MainQueue& queue_;
    Options options_;
    platform::AliveGuard life_;
    std::unique_ptr<HttpSession> session_;
    std::shared_ptr<PageHost> pageHost_;
    NavigationPtr current_;
    std::optional<LoadedDocument> document_;
    URLRequest shownRequest_;
    BackForwardList history_;
};

}  // namespace platform
