/*
 * Drives one WebKitWebView for a platform web view: requests go straight to WebKit, while its
 * signals come back as delegate calls. Signal handlers update the load state at once, then tell()
 * queues the delegate call, so a delegate runs later than the event it hears of. Policy decisions
 * are held across that gap and answered when the delegate calls back. Work that can outlive the
 * engine carries a life token and checks it before touching the engine. The flags requested_,
 * failed_ and timedOut_, with the timer, link a request to its outcome.
 */
#include "gtk/platform/WebKitEngine.h"

#include <nlohmann/json.hpp>

#include "gtk/platform/GObjectRef.h"
#include "gtk/platform/NetworkSessions.h"
#include "gtk/platform/WebKitAuthentication.h"
#include "gtk/platform/WebKitBridgeWatch.h"
#include "gtk/platform/WebKitErrors.h"
#include "gtk/platform/WebKitRequests.h"
#include "gtk/platform/WebProcessExtensions.h"
#include "platform/Environment.h"
#include "platform/web/DefaultPageHost.h"
#include "platform/web/WebKitError.h"
#include "platform/web/WebView.h"

namespace platform::gtk {
namespace {

// Stands in when the web view has no delegate. Being static, one object serves all engines and is
// never destroyed before a queued call uses it.
NavigationDelegate& defaultDelegate() {
    static NavigationDelegate allowEverything;
    return allowEverything;
}

}  // namespace

// A WebKit decision held until the delegate answers; one that is never answered (the engine
// went first) is ignored when the last holder lets go.
struct WebKitEngine::Decision {
    explicit Decision(WebKitPolicyDecision* held) : decision(GObjectRef<WebKitPolicyDecision>::retain(held)) {}
    ~Decision() {
        if (!answered) webkit_policy_decision_ignore(decision.get());
    }
    Decision(const Decision&) = delete;
    Decision& operator=(const Decision&) = delete;
    void answer(bool allow) {
        if (answered) return;
        answered = true;
        if (allow) webkit_policy_decision_use(decision.get());
        else webkit_policy_decision_ignore(decision.get());
    }
    GObjectRef<WebKitPolicyDecision> decision;
    bool answered = false;
};

// Travels through WebKit's C callback as a raw pointer. It carries what scriptFinished() needs
// without the engine, which may be gone by then; queue is used only after life has been checked.
struct WebKitEngine::ScriptCall {
    std::weak_ptr<int> life;
    MainQueue* queue;
    WebView::ScriptCompletion completion;
};

WebKitEngine::WebKitEngine(WebView& webView, MainQueue& queue, NetworkSessions& sessions)
    : webView_(webView),
      queue_(queue),
      cookies_(sessions.forPool(webView.configuration().processPool).cookies),
      delivery_(queue, cookies_) {
    auto& entry = sessions.forPool(webView.configuration().processPool);
    WebProcessExtensions::prepare();
    content_ = webkit_user_content_manager_new();
    // The session and the content manager can be given only at construction, hence g_object_new
    // with properties.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", entry.session,
                                         "user-content-manager", content_, nullptr));
    // A new widget has a floating reference; sinking it makes the engine an owner, which the
    // destructor's unref balances.
    g_object_ref_sink(view_);
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    // Read before customUserAgentChanged() below can replace it, so that engineUserAgent_ keeps
    // WebKit's own string.
    const char* agent = webkit_settings_get_user_agent(settings);
    engineUserAgent_ = agent ? agent : "";
    addUserScripts();
    bridgeWatch_ = std::make_unique<WebKitBridgeWatch>(
        content_, [this](const std::string& address, const std::string& document) { bridgeAddressSent(address, document); });
    connectSignals();
    authentication_ = std::make_unique<WebKitAuthentication>(view_);
    customUserAgentChanged();
}

// The order matters. Ending life_ first disarms queued calls and late script results. The signals
// go next, so that stopping the load cannot call back into a half-destroyed engine. The watch and
// the authentication handler disconnect while the view and the content manager still exist, and
// those two are released last.
WebKitEngine::~WebKitEngine() {
    life_.end();
    stopTimer();
    g_signal_handlers_disconnect_by_data(view_, this);
    bridgeWatch_.reset();
    authentication_.reset();
    webkit_web_view_stop_loading(view_);
    g_object_unref(view_);
    g_object_unref(content_);
}

WebViewBackendFactory::Maker WebKitEngine::maker() {
    // The environment and sessions are looked up when a web view is made, not when maker() is
    // called.
    return [](WebView& webView) -> std::unique_ptr<WebViewBackend> {
        Environment& environment = Environment::current();
        return std::make_unique<WebKitEngine>(webView, environment.mainQueue(), NetworkSessions::current());
    };
}

WebKitEngine* WebKitEngine::of(WebView& webView) { return dynamic_cast<WebKitEngine*>(&webView.backend()); }

const WebKitEngine* WebKitEngine::of(const WebView& webView) {
    return dynamic_cast<const WebKitEngine*>(&webView.backend());
}

void WebKitEngine::addUserScripts() {
    // The scripts are read once, at construction; the null lists passed below leave them
    // unrestricted by address.
    for (const UserScript& script : webView_.configuration().userScripts) {
        const auto frames = script.forMainFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME
                                                    : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
        const auto time = script.injectionTime == UserScript::InjectionTime::atDocumentStart
                              ? WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START
                              : WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END;
        WebKitUserScript* user = webkit_user_script_new(script.source.c_str(), frames, time, nullptr, nullptr);
        webkit_user_content_manager_add_script(content_, user);
        webkit_user_script_unref(user);
    }
}

void WebKitEngine::connectSignals() {
    // All five handlers get this as their data, which lets the destructor remove them with one
    // disconnect by data.
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&WebKitEngine::onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&WebKitEngine::onLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(&WebKitEngine::onLoadFailed), this);
    g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(&WebKitEngine::onTlsFailed), this);
    g_signal_connect(view_, "notify::uri", G_CALLBACK(&WebKitEngine::onUriChanged), this);
}

// ---- Requests from the web view

void WebKitEngine::load(const URLRequest& request) {
    WebProcessExtensions::sendCurrentRules();
    // Covers the time until WebKit reports the load started, during which its own is_loading can
    // still be false; isLoading() joins the two. requestedURL_ later identifies this request in
    // askAction() and names it in a time-out error.
    requested_ = true;
    requestedURL_ = request.url;
    const auto uriRequest = GObjectRef<WebKitURIRequest>::adopt(uriRequestOf(request));
    webkit_web_view_load_request(view_, uriRequest.get());
    if (request.timeoutInterval > 0) startTimer(request.timeoutInterval);
}

void WebKitEngine::reload() {
    // Without a committed page there is nothing to reload, and requested_ must not be set for a
    // load that never starts.
    if (committedURL_.empty()) return;
    WebProcessExtensions::sendCurrentRules();
    requested_ = true;
    webkit_web_view_reload(view_);
}

void WebKitEngine::stopLoading() {
    requested_ = false;
    stopTimer();
    webkit_web_view_stop_loading(view_);
}

bool WebKitEngine::canGoBack() const { return webkit_web_view_can_go_back(view_); }

void WebKitEngine::goBack() {
    // Returning early keeps requested_ from staying true when there is no page to go back to.
    if (!canGoBack()) return;
    requested_ = true;
    webkit_web_view_go_back(view_);
}

bool WebKitEngine::isLoading() const { return requested_ || webkit_web_view_is_loading(view_); }

std::string WebKitEngine::title() const {
    const char* title = webkit_web_view_get_title(view_);
    return title ? title : "";
}

void WebKitEngine::customUserAgentChanged() {
    const std::string& custom = webView_.customUserAgent();
    // A null agent makes WebKit return to its default.
    webkit_settings_set_user_agent(webkit_web_view_get_settings(view_), custom.empty() ? nullptr : custom.c_str());
}

// ---- Scripts

void WebKitEngine::evaluateJavaScript(const std::string& script, WebView::ScriptCompletion completion) {
    // Ownership passes to the callback: scriptFinished() takes the pointer into a unique_ptr and
    // frees it on every path.
    auto* call = new ScriptCall{life_.token(), &queue_, std::move(completion)};
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, &WebKitEngine::scriptFinished, call);
}

void WebKitEngine::scriptFinished(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
    GError* error = nullptr;
    const auto value =
        GObjectRef<JSCValue>::adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error));
    nlohmann::json answer;
    std::optional<Error> failure;
    // Three outcomes: an error gives a failure and a null answer, a value gives its JSON, and
    // undefined gives a null answer without a failure.
    if (error != nullptr) {
        failure = WebKitError::javaScriptException(error->message ? error->message : "");
        g_error_free(error);
    } else if (value) {
        answer = jsonOfValue(value.get());
    }
    // The first check drops the result if the engine has already gone; the one inside the posted
    // task covers an engine destroyed while the task waits.
    if (call->life.expired() || !call->completion) return;
    call->queue->post([life = call->life, completion = std::move(call->completion), answer, failure] {
        if (!life.expired()) completion(answer, failure);
    });
}

// ---- Decisions

gboolean WebKitEngine::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    // TRUE tells WebKit that the decision is taken care of, so it waits for a later use or ignore;
    // FALSE leaves other types to its default.
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: engine->askAction(decision, false); return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: engine->askAction(decision, true); return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: engine->askResponse(decision); return TRUE;
    }
    return FALSE;
}

void WebKitEngine::askAction(WebKitPolicyDecision* decision, bool newWindow) {
    auto held = std::make_shared<Decision>(decision);
    auto* navigation = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const NavigationAction action = navigationActionOf(navigation, newWindow);
    // WebKitGTK cannot say which frame sent it: refused here, heard through the watch.
    if (WebKitBridgeWatch::isBridgeAddress(action.request.url)) {
        held->answer(false);
        return;
    }
    const auto alive = life_.token();
    tell([this, held, action, newWindow, alive](NavigationDelegate& delegate, WebView& webView) {
        delegate.decidePolicyForNavigationAction(
            webView, action, [this, held, action, newWindow, alive](NavigationActionPolicy policy) {
                // A new window is never opened, whatever the delegate says; it is still asked, so
                // it can load the address itself.
                const bool allow = policy == NavigationActionPolicy::allow && !newWindow;
                held->answer(allow);
                // A refused load never reaches WEBKIT_LOAD_STARTED, which would clear requested_,
                // so isLoading() would stay true. The token is tested first because the delegate
                // may answer after the engine has gone.
                if (!allow && !alive.expired() && action.request.url == requestedURL_ &&
                    !webkit_web_view_is_loading(view_))
                    requested_ = false;
            });
    });
}

void WebKitEngine::bridgeAddressSent(const std::string& address, const std::string& documentAddress) {
    NavigationAction action{URLRequest::withURL(address), NavigationType::other, false, true};
    action.source = NavigationSource{documentAddress, true};
    tell([action](NavigationDelegate& delegate, WebView& webView) {
        // The policy is discarded: there is no WebKit decision to answer here, since askAction()
        // already refuses the navigation itself.
        delegate.decidePolicyForNavigationAction(webView, action, [](NavigationActionPolicy) {});
    });
}

void WebKitEngine::askResponse(WebKitPolicyDecision* decision) {
    auto held = std::make_shared<Decision>(decision);
    const NavigationResponse response = navigationResponseOf(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    tell(
        [held, response](NavigationDelegate& delegate, WebView& webView) {
            delegate.decidePolicyForNavigationResponse(webView, response, [held](NavigationResponsePolicy policy) {
                held->answer(policy == NavigationResponsePolicy::allow);
            });
        },
        true);
}

// ---- Load events

void WebKitEngine::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    static_cast<WebKitEngine*>(self)->loadChanged(event);
}

void WebKitEngine::loadChanged(WebKitLoadEvent event) {
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        // From here WebKit's own is_loading takes over from requested_, and a failure of the
        // previous navigation no longer counts.
        requested_ = false;
        failed_ = false;
        tell([](NavigationDelegate& delegate, WebView& webView) { delegate.didStartProvisionalNavigation(webView); });
        break;
    case WEBKIT_LOAD_REDIRECTED:
        tell([](NavigationDelegate& delegate, WebView& webView) {
            delegate.didReceiveServerRedirectForProvisionalNavigation(webView);
        });
        break;
    case WEBKIT_LOAD_COMMITTED: {
        // The time-out therefore covers a request up to its commit, not the rest of the page's
        // loading.
        stopTimer();
        const char* uri = webkit_web_view_get_uri(view_);
        committedURL_ = uri ? uri : "";
        tell([](NavigationDelegate& delegate, WebView& webView) { delegate.didCommitNavigation(webView); }, true);
        break;
    }
    case WEBKIT_LOAD_FINISHED:
        stopTimer();
        // WebKit sends FINISHED after a failure too; without this test the delegate would hear
        // both a failure and a finish.
        if (failed_) break;
        tell([](NavigationDelegate& delegate, WebView& webView) { delegate.didFinishNavigation(webView); }, true);
        break;
    }
}

gboolean WebKitEngine::onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    Error failure = errorOfLoadFailure(error, uri ? uri : "");
    // timedOut() stops the load, which WebKit reports as cancelled. The flag turns that into a
    // time-out, while a cancel from stopLoading() stays a cancel.
    if (engine->timedOut_ && failure.code == URLErrorCode::cancelled) {
        failure = Error::url(URLErrorCode::timedOut, failure.failingURL);
    }
    engine->loadFailed(event, failure);
    return TRUE;
}

gboolean WebKitEngine::onTlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer self) {
    auto* engine = static_cast<WebKitEngine*>(self);
    // A certificate failure comes before any content, so it is passed as STARTED and reported as a
    // provisional failure.
    engine->loadFailed(WEBKIT_LOAD_STARTED, Error::url(URLErrorCode::serverCertificateUntrusted, uri ? uri : ""));
    return TRUE;
}

void WebKitEngine::loadFailed(WebKitLoadEvent event, const Error& error) {
    stopTimer();
    requested_ = false;
    failed_ = true;
    // Cleared once the failure has been translated, so that a later cancel is not taken for a
    // time-out.
    timedOut_ = false;
    const bool committed = event == WEBKIT_LOAD_COMMITTED;
    tell([committed, error](NavigationDelegate& delegate, WebView& webView) {
        if (committed) delegate.didFailNavigation(webView, error);
        else delegate.didFailProvisionalNavigation(webView, error);
    });
}

void WebKitEngine::onUriChanged(GObject*, GParamSpec*, gpointer self) {
    // A page that changes its own address (history.pushState, a fragment) stays committed.
    auto* engine = static_cast<WebKitEngine*>(self);
    // While a load runs, the view's address may be that of a page not yet committed; url() keeps
    // the old one until the commit.
    if (engine->committedURL_.empty() || webkit_web_view_is_loading(engine->view_)) return;
    const char* uri = webkit_web_view_get_uri(engine->view_);
    if (uri) engine->committedURL_ = uri;
}

// ---- Delivery

void WebKitEngine::tell(DelegateCall call, bool afterCookieSync) {
    const auto alive = life_.token();
    delivery_.push(
        [this, alive, call = std::move(call)] {
            if (alive.expired()) return;
            // A delegate may drop the last reference to the web view from its call.
            auto keep = webView_.shared_from_this();
            auto delegate = webView_.navigationDelegate();
            call(delegate ? *delegate : defaultDelegate(), webView_);
        },
        afterCookieSync);
}

// ---- Time-out of a request

void WebKitEngine::startTimer(double seconds) {
    stopTimer();
    const auto alive = life_.token();
    timer_ = queue_.postAfter(seconds, [this, alive] {
        if (!alive.expired()) timedOut();
    });
}

void WebKitEngine::stopTimer() {
    // The id is dropped even when nothing was pending, so this can be called repeatedly.
    if (timer_) queue_.cancel(*timer_);
    timer_.reset();
}

void WebKitEngine::timedOut() {
    timer_.reset();
    if (!isLoading()) return;
    timedOut_ = true;
    // A running load is stopped and its failure arrives through onLoadFailed(). A request still
    // waiting to start, for example on the delegate's decision, would bring no such signal, so the
    // failure is reported directly.
    if (webkit_web_view_is_loading(view_)) {
        webkit_web_view_stop_loading(view_);
    } else {
        loadFailed(WEBKIT_LOAD_STARTED, Error::url(URLErrorCode::timedOut, requestedURL_));
    }
}

}  // namespace platform::gtk
