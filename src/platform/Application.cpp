/*
 * Runs the application's life cycle as a state machine and turns each change into delegate calls.
 * launch leads to active or background; afterwards the four transition methods check the current
 * state first and ignore a call that does not fit. The state changes before the delegate is told,
 * so a delegate that asks sees the new one. Where settings are flushed, this follows the
 * delegate's call, so that what it has just stored is written too.
 */
#include "platform/Application.h"

#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/outside/HeadlessExternalOpener.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"

namespace platform {
namespace {

// Settings are written behind; an application that may be suspended or killed next writes
// them now.
void flushSettings() {
    if (Environment::exists()) Environment::current().userDefaults().flush();
}

}  // namespace

Application::Application() : opener_(std::make_shared<HeadlessExternalOpener>()) {}

Application::~Application() = default;

Application& Application::sharedApplication() {
    return Environment::current().shared<Application>([] {
        // The screen model goes after the application object, whose delegate holds the window.
        ScreenEnvironment::current();
        return std::make_unique<Application>();
    });
}

void Application::setStatusBarStyle(StatusBarStyle style, bool animated) {
    statusBarStyle_ = style;
    statusBarAnimated_ = animated;
    // With no key window the style is only remembered in the fields above.
    if (Window* window = ScreenEnvironment::current().keyWindow()) {
        window->setStatusBarStyle(style == StatusBarStyle::lightContent
                                      ? Window::StatusBarStyle::lightContent
                                      : Window::StatusBarStyle::defaultStyle,
                                  animated);
    }
}

bool Application::canOpenURL(const std::string& url) const { return opener_->canOpenURL(url); }

bool Application::openURL(const std::string& url) { return opener_->openURL(url); }

void Application::setExternalOpener(std::shared_ptr<ExternalOpener> opener) {
    // Null is ignored, because the address calls and externalOpener() use opener_ without checking
    // it.
    if (opener) opener_ = std::move(opener);
}

bool Application::launch(const ApplicationLaunchOptions& options) {
    if (launched_) return false;
    // Set before the delegate runs, so a nested launch from its handler returns false at once.
    launched_ = true;
    state_ = State::inactive;
    // Keep the delegate alive through its own calls, whatever they change.
    auto delegate = delegate_;
    bool answer = delegate ? delegate->applicationDidFinishLaunchingWithOptions(*this, options) : true;
    // Comes after the delegate's launch call, so that a window it made there is used instead of
    // one from the storyboard, and whatever it answered.
    if (delegate) showMainWindow(*delegate);
    if (options.inBackground) {
        // A background launch goes straight to this state, without an
        // applicationDidEnterBackground or applicationDidBecomeActive call.
        state_ = State::background;
    } else {
        becomeActive();
    }
    return answer;
}

void Application::showMainWindow(ApplicationDelegate& delegate) {
    auto window = delegate.applicationWindow();
    if (!window) {
        Environment& environment = Environment::current();
        auto name = environment.bundle().objectForInfoDictionaryKey(mainStoryboardKey);
        // No storyboard name, or one that yields no initial screen, means no window; launch still
        // carries on to its final state.
        if (!name.is_string()) return;
        auto storyboard = Storyboard::storyboardWithName(name.get<std::string>(),
                                                         environment.device().userInterfaceIdiom());
        auto root = storyboard ? storyboard->instantiateInitialViewController() : nullptr;
        if (!root) return;
        Screen* screen = environment.mainScreen();
        // Without a main screen the window is made 320 by 568.
        Size size = screen ? Size{screen->bounds().width, screen->bounds().height} : Size{320, 568};
        window = std::make_shared<Window>(size);
        window->setRootViewController(std::move(root));
        // Handed over for the delegate to keep; the default setApplicationWindow ignores it.
        delegate.setApplicationWindow(window);
    }
    window->makeKeyAndVisible();
}

void Application::resignActive() {
    if (state_ != State::active) return;
    state_ = State::inactive;
    // The local copy keeps the delegate alive if its handler calls setDelegate; the other entry
    // points do the same.
    if (auto delegate = delegate_) delegate->applicationWillResignActive(*this);
    flushSettings();
}

void Application::becomeActive() {
    // From background this does nothing: enterForeground has to make the state inactive first.
    if (!launched_ || state_ != State::inactive) return;
    state_ = State::active;
    if (auto delegate = delegate_) delegate->applicationDidBecomeActive(*this);
}

void Application::enterBackground() {
    if (!launched_ || state_ == State::background) return;
    // Returns early when already inactive, so the delegate hears of resigning only when it really
    // was active.
    resignActive();
    state_ = State::background;
    if (auto delegate = delegate_) delegate->applicationDidEnterBackground(*this);
    flushSettings();
}

void Application::enterForeground() {
    if (state_ != State::background) return;
    // The return takes two steps, background to inactive and then to active, with one delegate
    // call for each.
    state_ = State::inactive;
    if (auto delegate = delegate_) delegate->applicationWillEnterForeground(*this);
    becomeActive();
}

bool Application::performShortcut(const ShortcutItem& item) {
    // Stays false without a delegate, or when the delegate answers false.
    bool handled = false;
    if (auto delegate = delegate_) {
        delegate->applicationPerformActionForShortcutItemCompletionHandler(
            *this, item, [&handled](bool answer) { handled = answer; });
    }
    return handled;
}

bool Application::openURLFromApplication(const std::string& url, const std::string& sourceApplication) {
    auto delegate = delegate_;
    if (!delegate) return false;
    return delegate->applicationOpenURLSourceApplicationAnnotation(*this, url, sourceApplication,
                                                                  nlohmann::json());
}

void Application::terminate() {
    if (auto delegate = delegate_) delegate->applicationWillTerminate(*this);
    flushSettings();
}


}  // namespace platform
