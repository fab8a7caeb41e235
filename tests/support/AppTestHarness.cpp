/*
 * Runs the application inside a test process by joining a sandbox server, a virtual main queue and
 * a headless web engine. The constructor connects them in a fixed order, and the destructor takes
 * them apart from the application down to the sandbox. A test may first store a login, then
 * launches, which attaches the scripted page, and afterwards drives everything through settle and
 * advance. The accessors walk from the delegate's window down to the screen in question and give
 * null or an empty list where a level is missing. Debug lines are collected in a shared, locked
 * buffer.
 */
#include "support/AppTestHarness.h"

#include "auth/RVNOAuthTokenStore.h"
#include "platform/UserDefaults.h"



#include "app/ApplicationMain.h"
#include "app/KDVAppDelegate.h"
#include "app/SettingsStore.h"
#include "app/Storyboards.h"
#include "auth/RVNOAuthClient.h"
#include "auth/SessionCookie.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/net/Url.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/Window.h"
#include "platform/web/HeadlessPage.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/ProcessPool.h"
#include "platform/web/WebViewBackendFactory.h"
#include "services/DebugLog.h"
#include "support/SandboxLogin.h"
#include "web/RVNConsignmentViewController.h"

namespace testing_support {
namespace {

constexpr double settleLimit = 20;
// Small enough that answers to requests started by a timer are handled close to the virtual time
// at which they were sent.
constexpr double advanceStep = 0.05;

// Every build setting the sandbox names (addresses and the cookie domain) points here.
void pointBuildSettingsAt(platform::Bundle& bundle, const nlohmann::json& settings) {
    // Settings that are not strings are passed over, as the overrides made here are text values.
    for (const auto& [key, value] : settings.items()) {
        if (value.is_string()) bundle.setInfoDictionaryOverride(key, value);
    }
}


}  // namespace

AppTestHarness::AppTestHarness()
    : carrier_(std::make_unique<sandbox::CarrierSandbox>()), test_(std::make_unique<TestEnvironment>()) {
    // Comes before the delegate is installed, so code that reads the build settings from then on
    // finds the sandbox.
    pointBuildSettingsAt(environment().bundle(), carrier_->settings());
    // The observer holds its own share of the buffer and not a pointer to the harness. The lock
    // guards the list against a reader on another thread.
    DebugLog::shared().setObserver([lines = debugLines_](const std::string& text) {
        std::lock_guard lock(lines->mutex);
        lines->lines.push_back(text);
    });
    platform::HeadlessWebEngine::Options engine;
    // A shared pointer without ownership: the empty first argument means nothing is counted or
    // deleted. The environment owns the reachability object and has to outlive the users of this
    // pointer.
    engine.reachability = std::shared_ptr<const platform::Reachability>(std::shared_ptr<void>(),
                                                                        &environment().reachability());
    platform::WebViewBackendFactory::current().install(platform::HeadlessWebEngine::maker(engine));
    delegate_ = installApplicationDelegate();
    // The geofencing permission screen has been shown on this device, so that it does not
    // cover the tabs of tests about other screens (its own tests use their own delegate).
    test_->environment().userDefaults().setBool("hasShownGeofencingAskForPermissionScreen", true);
}

AppTestHarness::~AppTestHarness() {
    // Removed first, so that lines written during the teardown are not collected.
    DebugLog::shared().setObserver(nullptr);
    page_.reset();
    delegate_.reset();
    // The application and its web views go with the environment, before the sandbox stops.
    test_.reset();
    carrier_.reset();
}

bool AppTestHarness::storeLoggedInUser(const std::string& username, const std::string& password) {
    // An empty code means the login page did not accept the user, and nothing is stored then.
    const std::string code = sandboxLoginCode(*carrier_, RVNOAuthClient::clientID(), username, password);
    if (code.empty()) return false;
    std::optional<RVNOAuthToken> token;
    // The exchange is asynchronous and has no failure handler here, so a failed one shows only as
    // a token that has not arrived when the limit is reached.
    RVNOAuthClient::sharedClient().authenticateOAuthWithCode(
        code, [&token](const RVNOAuthToken& made) { token = made; }, nullptr);
    if (!queue().runUntil([&token] { return token.has_value(); }, settleLimit)) return false;
    RVNOAuthTokenStore::setOauthToken(*token);
    SettingsStore::setBool(SettingsKeys::firstTimeLoggedIn, false);
    // Clears the login's own requests, so a test can expect an exact count such as one check.
    carrier_->resetRequests();
    return true;
}

std::shared_ptr<platform::Storyboard> AppTestHarness::trakkoStoryboard() const {
    return platform::ScreenEnvironment::current().storyboard(std::string(Storyboards::trakko) + "_iphone");
}

bool AppTestHarness::launch(const platform::ApplicationLaunchOptions& options) {
    platform::Application::sharedApplication().launch(options);
    // Attached before settling, so the scripted page is in place while the work queued by the
    // launch runs. Without a web view page_ is left as it was.
    if (const auto shown = webView()) page_ = ScriptedPage::attachTo(shown);
    return settle();
}

bool AppTestHarness::settle() { return queue().settle(settleLimit); }

void AppTestHarness::advance(double seconds) {
    settle();
    double left = seconds;
    // The last step is cut to what is left: 0.12 runs as 0.05, 0.05 and 0.02. The tolerance is
    // needed because 0.05 has no exact binary form, and a tiny rounding remainder would otherwise
    // cost one more step.
    while (left > 1e-9) {
        const double step = std::min(advanceStep, left);
        queue().advance(step);
        settle();
        left -= step;
    }
}

std::shared_ptr<platform::TabBarController> AppTestHarness::tabs() const {
    const auto& window = delegate_->window();
    return window ? std::dynamic_pointer_cast<platform::TabBarController>(window->rootViewController()) : nullptr;
}

// Each level is tested before front() is called, since that is undefined on an empty list. Before
// the launch, or with another root screen, the result is null.
std::shared_ptr<RVNConsignmentViewController> AppTestHarness::consignment() const {
    const auto shownTabs = tabs();
    if (!shownTabs || shownTabs->viewControllers().empty()) return nullptr;
    const auto stack = std::dynamic_pointer_cast<platform::NavigationController>(shownTabs->viewControllers().front());
    if (!stack || stack->viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<RVNConsignmentViewController>(stack->viewControllers().front());
}

std::shared_ptr<platform::WebView> AppTestHarness::webView() const {
    const auto screen = consignment();
    return screen ? screen->webView() : nullptr;
}

std::vector<std::shared_ptr<platform::ViewController>> AppTestHarness::presented() const {
    std::vector<std::shared_ptr<platform::ViewController>> chain;
    auto screen = tabs() ? tabs()->presentedViewController() : nullptr;
    while (screen) {
        chain.push_back(screen);
        // A screen that names itself as its presented screen ends the chain, as the loop would
        // otherwise never stop.
        screen = screen->presentedViewController() == screen ? nullptr : screen->presentedViewController();
    }
    return chain;
}

const std::vector<std::shared_ptr<platform::AlertView>>& AppTestHarness::alertViews() const {
    return platform::ScreenEnvironment::current().visibleAlertViews();
}

bool AppTestHarness::submitLogin(const std::string& username, const std::string& password) {
    const auto shown = webView();
    // When no form could be submitted the result is false at once, without settling.
    if (!shown || !platform::HeadlessPage(*shown).submitForm({{"username", username}, {"password", password}})) {
        return false;
    }
    return settle();
}

bool AppTestHarness::poolHasSessionCookie() const {
    const auto* appDelegate = delegate_.get();
    if (!appDelegate->processPool()) return false;
    return rvn_hasSessionCookie(appDelegate->processPool()->cookieStore());
}

std::vector<ScriptedPage::Trigger> AppTestHarness::triggers(const std::string& type) const {
    std::vector<ScriptedPage::Trigger> found;
    // There is no page before the launch, and the answer is then an empty list.
    if (!page_) return found;
    for (const auto& trigger : page_->triggers()) {
        if (trigger.type == type) found.push_back(trigger);
    }
    return found;
}

// Gives the path as the sandbox records it: a setting whose path is "/sporing/" and the path
// "/api/x" make "/sporing/api/x". The trailing slash is dropped to avoid a double one.
std::string AppTestHarness::sandboxPath(const std::string& settingKey, const std::string& path) const {
    const auto base = platform::Url::parse(carrier_->settings().at(settingKey).get<std::string>());
    std::string prefix = base ? base->path() : std::string();
    if (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    return prefix + path;
}

// Returns a copy made under the lock, so the caller can go through it while new lines arrive.
std::vector<std::string> AppTestHarness::debugLines() const {
    std::lock_guard lock(debugLines_->mutex);
    return debugLines_->lines;
}

void AppTestHarness::clearDebugLines() {
    std::lock_guard lock(debugLines_->mutex);
    debugLines_->lines.clear();
}

std::vector<std::string> AppTestHarness::remoteLogLines() const {
    std::vector<std::string> lines;
    const nlohmann::json logs = carrier_->submissions("logs");
    // The record is either an object with an "entries" list or the list itself. Both branches
    // yield a temporary, which the const reference keeps alive for the loop.
    const nlohmann::json& entries = logs.is_object() ? logs.value("entries", nlohmann::json::array()) : logs;
    for (const auto& entry : entries) {
        // An entry without "content" still counts, as an empty line, while anything that is not an
        // object is skipped.
        if (entry.is_object()) lines.push_back(entry.value("content", ""));
    }
    return lines;
}

}  // namespace testing_support
