/*
 * Runs a web view's navigations as a chain of steps on the main queue, with at most one navigation
 * current. A load asks the delegate, sends a request, follows redirects hop by hop, asks about the
 * response, then commits the document and finishes. Delegate and host callbacks may start or stop
 * a load, so steps check that their navigation is still current before going on. Posted steps are
 * also dropped once the engine is gone.
 */
#include "platform/web/HeadlessWebEngine.h"

#include "platform/Environment.h"
#include "platform/Reachability.h"
#include "platform/web/DefaultPageHost.h"
#include "platform/web/HtmlTitle.h"
#include "platform/web/PageRequest.h"
#include "platform/web/WebKitError.h"

namespace platform {

// State of one load, shared by the steps that carry it on. Identity matters: a step holding a
// navigation that is no longer current gives up.
struct HeadlessWebEngine::Navigation {
    // Where the shown page goes in the back-forward list.
    enum class Entry { push, replaceCurrent, moveTo };

    URLRequest request;  // of the current hop
    NavigationType type = NavigationType::other;
    Entry entry = Entry::push;
    // Used only with moveTo.
    std::size_t entryIndex = 0;
    int redirects = 0;
    // Decides whether a later failure is reported as provisional or as one of a committed page.
    bool committed = false;
    HttpTaskPtr task;
};

HeadlessWebEngine::HeadlessWebEngine(WebView& webView, MainQueue& queue)
    : HeadlessWebEngine(webView, queue, Options{}) {}

HeadlessWebEngine::HeadlessWebEngine(WebView& webView, MainQueue& queue, Options options)
    : webView_(webView), queue_(queue), options_(std::move(options)), pageHost_(std::make_shared<DefaultPageHost>()) {}

// Only the request is cancelled; the delegate hears nothing, since steps still queued find the
// engine's life token expired.
HeadlessWebEngine::~HeadlessWebEngine() {
    if (current_ && current_->task) current_->task->cancel();
}

WebViewBackendFactory::Maker HeadlessWebEngine::maker() { return maker(Options{}); }

WebViewBackendFactory::Maker HeadlessWebEngine::maker(Options options) {
    return [options](WebView& webView) -> std::unique_ptr<WebViewBackend> {
        return std::make_unique<HeadlessWebEngine>(webView, Environment::current().mainQueue(), options);
    };
}

// Gives null when the web view runs on another kind of backend.
HeadlessWebEngine* HeadlessWebEngine::of(WebView& webView) {
    return dynamic_cast<HeadlessWebEngine*>(&webView.backend());
}

// Loading from the program.

void HeadlessWebEngine::load(const URLRequest& request) { begin(navigationTo(request, NavigationType::other), true); }

// Repeats the request that produced the shown document, at its final address, so a redirected page
// does not start from its first address again. Without a document nothing happens.
void HeadlessWebEngine::reload() {
    if (!document_) return;
    const auto type = shownRequest_.method == "POST" ? NavigationType::formResubmitted : NavigationType::reload;
    auto navigation = navigationTo(shownRequest_, type);
    navigation->entry = Navigation::Entry::replaceCurrent;
    begin(std::move(navigation), true);
}

void HeadlessWebEngine::goBack() {
    const auto back = history_.backItem();
    if (!back) return;
    auto navigation = navigationTo(URLRequest::withURL(*back), NavigationType::backForward);
    navigation->entry = Navigation::Entry::moveTo;
    // The target index is fixed now but the list moves only on commit, so a failed or refused step
    // back leaves it unchanged. From index 2 the target is 1.
    navigation->entryIndex = *history_.currentIndex() - 1;
    begin(std::move(navigation), true);
}

void HeadlessWebEngine::stopLoading() { cancelCurrent(); }

std::string HeadlessWebEngine::title() const { return document_ ? htmlTitle(document_->body) : std::string(); }

// Asks the delegate before touching the load in flight, so a refused action does not interrupt it.
// Actions for other frames, or without a target frame, are put to the delegate but load nothing
// here.
void HeadlessWebEngine::pageNavigates(const NavigationAction& pageAction) {
    NavigationAction action = pageAction;
    if (!action.source) action.source = NavigationSource{url(), true};  // the shown document
    post([this, action] {
        askAction(action, [this, action](bool allowed) {
            if (!allowed || !action.targetsMainFrame || !action.hasTargetFrame) return;
            // No second question is needed, because the delegate has just allowed this very
            // action.
            begin(navigationTo(action.request, action.navigationType), false);
        });
    });
}

// Scripts.

void HeadlessWebEngine::setPageHost(std::shared_ptr<PageHost> host) {
    // A null host brings back the default one, so pageHost_ is never empty.
    pageHost_ = host ? std::move(host) : std::make_shared<DefaultPageHost>();
}

void HeadlessWebEngine::evaluateJavaScript(const std::string& script, WebView::ScriptCompletion completion) {
    auto answered = std::make_shared<bool>(false);
    // Only the host's first answer counts. The completion is posted, so it runs on a later turn
    // even when the host answers at once, and it is dropped if the engine goes away first.
    auto done = [this, life = life_.token(), answered, completion = std::move(completion)](
                    nlohmann::json result, std::optional<Error> error) {
        if (*answered || life.expired()) return;
        *answered = true;
        if (!completion) return;
        post([completion, result = std::move(result), error = std::move(error)] { completion(result, error); });
    };
    // The local copy keeps the host alive if the script's evaluation leads to setPageHost.
    const auto host = pageHost_;
    host->evaluate(webView_, script, std::move(done));
}

// One navigation, step by step.

HeadlessWebEngine::NavigationPtr HeadlessWebEngine::navigationTo(URLRequest request, NavigationType type) {
    auto navigation = std::make_shared<Navigation>();
    navigation->request = std::move(request);
    navigation->type = type;
    return navigation;
}

// Makes the navigation current at once but does its work on a later turn. The old navigation's
// cancellation is queued before the new one's first step. If another load begins meanwhile, the
// check inside the step stops this one.
void HeadlessWebEngine::begin(NavigationPtr navigation, bool askFirst) {
    cancelCurrent();
    current_ = navigation;
    post([this, navigation, askFirst] {
        if (!isCurrent(navigation)) return;
        if (!askFirst) {
            start(navigation);
            return;
        }
        const NavigationAction action{navigation->request, navigation->type, true, true};
        askAction(action, [this, navigation](bool allowed) {
            if (!isCurrent(navigation)) return;
            if (allowed) {
                start(navigation);
            } else {
                // A refused action ends without a failure call, unlike a refused response.
                endQuietly(navigation);
            }
        });
    });
}

// Wraps a yes-or-no continuation as a delegate's policy callback. The delegate may answer at once,
// later or repeatedly: the first answer is posted and the rest are ignored. Any policy other than
// allow counts as a refusal.
template <class Policy>
std::function<void(Policy)> HeadlessWebEngine::decisionHandler(std::function<void(bool allowed)> then) {
    auto answered = std::make_shared<bool>(false);
    return [this, life = life_.token(), answered, then = std::move(then)](Policy policy) {
        if (*answered || life.expired()) return;
        *answered = true;
        post([then, allowed = policy == Policy::allow] { then(allowed); });
    };
}

void HeadlessWebEngine::askAction(const NavigationAction& action, std::function<void(bool allowed)> then) {
    auto handler = decisionHandler<NavigationActionPolicy>(std::move(then));
    if (const auto delegate = webView_.navigationDelegate()) {
        delegate->decidePolicyForNavigationAction(webView_, action, std::move(handler));
    } else {
        // Without a delegate the same handler is used, so the continuation still runs on a later
        // turn.
        handler(NavigationActionPolicy::allow);
    }
}

void HeadlessWebEngine::askResponse(const NavigationResponse& response, std::function<void(bool allowed)> then) {
    auto handler = decisionHandler<NavigationResponsePolicy>(std::move(then));
    if (const auto delegate = webView_.navigationDelegate()) {
        delegate->decidePolicyForNavigationResponse(webView_, response, std::move(handler));
    } else {
        handler(NavigationResponsePolicy::allow);
    }
}

void HeadlessWebEngine::start(const NavigationPtr& navigation) {
    tellDelegate([this](NavigationDelegate& delegate) { delegate.didStartProvisionalNavigation(webView_); });
    // The delegate may have stopped the load or begun another one in the call above.
    if (isCurrent(navigation)) sendHop(navigation);
}

// Called for the first request and again after each redirect. The order of the tests matters:
// "about" pages get an empty document with status 0 and need no network, and an unsupported scheme
// is reported as such even when offline.
void HeadlessWebEngine::sendHop(const NavigationPtr& navigation) {
    const URLRequest& request = navigation->request;
    const std::string scheme = request.scheme();
    if (scheme == "about") {
        decideResponse(navigation, LoadedDocument{request.url, 0, {}, "text/html", {}});
    } else if (scheme != "http" && scheme != "https") {
        fail(navigation, Error::url(URLErrorCode::unsupportedURL, request.url));
    } else if (isOffline()) {
        fail(navigation, Error::url(URLErrorCode::notConnectedToInternet, request.url));
    } else {
        sendHttp(navigation);
    }
}

void HeadlessWebEngine::sendHttp(const NavigationPtr& navigation) {
    struct Outcome {
        HttpTaskPtr task;
        std::optional<Error> error;
    };
    // A guarded step takes no arguments, so both callbacks leave their result in this shared
    // object before running it.
    auto outcome = std::make_shared<Outcome>();
    Step ended = guarded([this, navigation, outcome] { hopEnded(navigation, outcome->task, outcome->error); });
    auto hop = PageRequest::forHop(navigation->request, webView_.processPool().cookieStore(), webView_.userAgent());
    // Each hop replaces the stored task, so a cancellation reaches the request now running.
    navigation->task = session().send(
        std::move(hop),
        [outcome, ended](const HttpTaskPtr& task, const std::string&) {
            outcome->task = task;
            ended();
        },
        [outcome, ended](const HttpTaskPtr& task, const Error& error) {
            outcome->task = task;
            outcome->error = error;
            ended();
        });
}

void HeadlessWebEngine::hopEnded(const NavigationPtr& navigation, const HttpTaskPtr& task,
                                 const std::optional<Error>& error) {
    // The end of a superseded hop is ignored entirely, cookies included.
    if (!isCurrent(navigation)) return;
    const HttpResponse* response = task ? task->response() : nullptr;
    // Cookies are stored before the redirect is followed, so the next hop's request is built from
    // the updated store. They are kept even when the hop also reports an error.
    if (response) keepCookies(*response);
    if (error || !response) {
        // A hop that ended with neither an error nor a response counts as a bad server response.
        fail(navigation, error.value_or(Error::url(URLErrorCode::badServerResponse, navigation->request.url)));
        return;
    }
    if (auto next = PageRequest::redirected(navigation->request, *response)) {
        redirect(navigation, std::move(*next));
        return;
    }
    decideResponse(navigation, LoadedDocument{response->url.string(), response->statusCode, response->headers,
                                              PageRequest::mimeType(response->headers), response->body});
}

void HeadlessWebEngine::redirect(const NavigationPtr& navigation, URLRequest next) {
    // The limit itself is still allowed: with a maximum of 2, the third redirect makes the count 3
    // and fails.
    if (++navigation->redirects > options_.maximumRedirects) {
        fail(navigation, Error::url(URLErrorCode::tooManyRedirects, next.url));
        return;
    }
    const NavigationAction action{next, NavigationType::other, true, true};
    askAction(action, [this, navigation, next](bool allowed) {
        if (!isCurrent(navigation)) return;
        if (!allowed) {
            endQuietly(navigation);
            return;
        }
        // The request changes only once the redirect is allowed; until then a cancellation names
        // the previous hop's address. The next hop goes straight to sendHop, so the delegate hears
        // of the provisional start only once per navigation.
        navigation->request = next;
        tellDelegate([this](NavigationDelegate& delegate) {
            delegate.didReceiveServerRedirectForProvisionalNavigation(webView_);
        });
        if (isCurrent(navigation)) sendHop(navigation);
    });
}

void HeadlessWebEngine::decideResponse(const NavigationPtr& navigation, LoadedDocument document) {
    const NavigationResponse response{document.url, document.statusCode, document.headers, document.mimeType, true};
    askResponse(response, [this, navigation, document = std::move(document)](bool allowed) {
        if (!isCurrent(navigation)) return;
        if (allowed) {
            commit(navigation, document);
        } else {
            // The navigation is not committed yet, so the delegate gets this as a provisional
            // failure.
            fail(navigation, WebKitError::frameLoadInterrupted(document.url));
        }
    });
}

// Makes the document the shown one. History, reload request and document are all updated before
// the delegate is told, so its callback sees the new page. Failures from here on are no longer
// provisional.
void HeadlessWebEngine::commit(const NavigationPtr& navigation, LoadedDocument document) {
    navigation->committed = true;
    // Must come before the document is moved below, since it reads the document's address. The
    // history records the final address, after redirects.
    remember(*navigation, document.url);
    shownRequest_ = navigation->request;
    shownRequest_.url = document.url;
    document_ = std::move(document);
    tellDelegate([this](NavigationDelegate& delegate) { delegate.didCommitNavigation(webView_); });
    // The committed document stays shown even if the delegate has just stopped or replaced the
    // navigation; only the remaining steps are skipped.
    if (!isCurrent(navigation)) return;
    runUserScripts(UserScript::InjectionTime::atDocumentStart);
    const auto host = pageHost_;
    // The host learns of the document between the two groups of user scripts, so start scripts
    // reach it before this call and end scripts after it.
    host->documentLoaded(webView_, *document_);
    if (!isCurrent(navigation)) return;
    runUserScripts(UserScript::InjectionTime::atDocumentEnd);
    if (isCurrent(navigation)) finish(navigation);
}

void HeadlessWebEngine::remember(const Navigation& navigation, const std::string& url) {
    switch (navigation.entry) {
        case Navigation::Entry::push: history_.push(url); break;
        case Navigation::Entry::replaceCurrent: history_.replaceCurrent(url); break;
        case Navigation::Entry::moveTo: history_.moveTo(navigation.entryIndex, url); break;
    }
}

void HeadlessWebEngine::runUserScripts(UserScript::InjectionTime time) {
    const auto host = pageHost_;
    for (const UserScript& script : webView_.configuration().userScripts) {
        // Results and errors of user scripts are dropped.
        if (script.injectionTime == time) host->evaluate(webView_, script.source, [](nlohmann::json, std::optional<Error>) {});
    }
}

void HeadlessWebEngine::finish(const NavigationPtr& navigation) {
    if (!isCurrent(navigation)) return;
    // Cleared before the delegate is told, so a load started from its callback does not cancel,
    // and report as failed, a navigation that has already finished.
    current_.reset();
    tellDelegate([this](NavigationDelegate& delegate) { delegate.didFinishNavigation(webView_); });
}

void HeadlessWebEngine::fail(const NavigationPtr& navigation, const Error& error) {
    if (!isCurrent(navigation)) return;
    // The caller must pass its own pointer, not current_ itself, because the navigation is still
    // read after this reset.
    current_.reset();
    tellFailure(navigation->committed, error);
}

void HeadlessWebEngine::tellFailure(bool committed, const Error& error) {
    tellDelegate([this, committed, &error](NavigationDelegate& delegate) {
        if (committed) {
            delegate.didFailNavigation(webView_, error);
        } else {
            delegate.didFailProvisionalNavigation(webView_, error);
        }
    });
}

void HeadlessWebEngine::endQuietly(const NavigationPtr& navigation) {
    if (isCurrent(navigation)) current_.reset();
}

// The navigation in flight ends as cancelled; the delegate hears of it on a later turn.
void HeadlessWebEngine::cancelCurrent() {
    if (!current_) return;
    const NavigationPtr navigation = std::move(current_);
    // Emptied before the task is cancelled, so a callback from the task finds the navigation no
    // longer current. The error names the address of the hop in flight.
    current_.reset();
    if (navigation->task) navigation->task->cancel();
    const Error error = Error::url(URLErrorCode::cancelled, navigation->request.url);
    post([this, committed = navigation->committed, error] { tellFailure(committed, error); });
}

// Plumbing.

bool HeadlessWebEngine::isOffline() const { return options_.reachability && !options_.reachability->isReachable(); }

void HeadlessWebEngine::keepCookies(const HttpResponse& response) {
    const auto values = response.headers.values("Set-Cookie");
    if (!values.empty()) webView_.processPool().cookieStore().storeSetCookie(values, response.url);
}

// The session is built on the first HTTP request and kept for later ones, so "about" pages never
// need one.
HttpSession& HeadlessWebEngine::session() {
    if (!session_) {
        HttpSession::Options options;
        options.extraCaFile = options_.extraCaFile;
        options.maxResponseBytes = options_.maximumPageBytes;
        session_ = std::make_unique<HttpSession>(queue_, std::move(options));
    }
    return *session_;
}

// Wraps a step so that it does nothing after the engine's end. The lock holds a shared web view
// for the length of the step, since a callback may release the last other reference. If the lock
// gives null, the life token alone decides.
HeadlessWebEngine::Step HeadlessWebEngine::guarded(Step step) {
    return [life = life_.token(), view = webView_.weak_from_this(), step = std::move(step)] {
        const auto keepAlive = view.lock();
        if (!life.expired()) step();
    };
}

void HeadlessWebEngine::post(Step step) { queue_.post(guarded(std::move(step))); }

void HeadlessWebEngine::tellDelegate(const std::function<void(NavigationDelegate&)>& call) {
    // The delegate is looked up at each call, so one set during a navigation gets the remaining
    // calls.
    if (const auto delegate = webView_.navigationDelegate()) call(*delegate);
}

}  // namespace platform
