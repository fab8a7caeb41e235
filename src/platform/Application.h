#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ApplicationAppearance.h"
#include "platform/ApplicationDelegate.h"
#include "platform/ApplicationLaunchOptions.h"
#include "platform/ShortcutItem.h"
#include "platform/outside/ExternalOpener.h"

namespace platform {

// The application object: its delegate and state, the icon badge, the quick-action items,
// the status-bar style and the door to other applications. The entry points (launch,
// enterBackground, ...) are what the platform does when the process starts and the user comes
// and goes: they drive the delegate's calls in the platform's order. One per Environment.
// Main thread only.
class Application {
public:
    // Information-dictionary key naming the storyboard whose initial screen becomes the root
    // of the window at launch.
    static constexpr const char* mainStoryboardKey = "UIMainStoryboardFile";

    enum class State { active, inactive, background };
    enum class StatusBarStyle { defaultStyle, lightContent };

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current environment's application object.
    static Application& sharedApplication();

    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    State applicationState() const { return state_; }
    bool hasLaunched() const { return launched_; }

    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int number) { badge_ = number; }

    const std::vector<ShortcutItem>& shortcutItems() const { return shortcutItems_; }
    void setShortcutItems(std::vector<ShortcutItem> items) { shortcutItems_ = std::move(items); }
    // Whether this device offers quick actions (the desktop does, as launcher actions).
    bool supportsShortcutItems() const { return supportsShortcuts_; }
    void setSupportsShortcutItems(bool supports) { supportsShortcuts_ = supports; }

    // Also applied to the key window, so both tell the same style.
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    bool statusBarStyleChangeAnimated() const { return statusBarAnimated_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated);

    // The look of bars and text inputs, set at launch.
    ApplicationAppearance& appearance() { return appearance_; }

    // Addresses for other applications go through the opener (a headless one by default).
    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);
    ExternalOpener& externalOpener() { return *opener_; }
    void setExternalOpener(std::shared_ptr<ExternalOpener> opener);

    // ---- Entry points, each a no-op without a delegate where the platform would call one.
    // didFinishLaunching; then the window from the main storyboard is made key and visible;
    // then the first activation (inactive → active), unless the options launch the process in
    // the background. A launch the delegate answers false for still becomes active. The
    // delegate's answer is returned; launching twice does nothing and answers false.
    bool launch(const ApplicationLaunchOptions& options = {});
    // active → inactive.
    void resignActive();
    // inactive → active.
    void becomeActive();
    // The user leaves: resign active (when active), then enter the background.
    void enterBackground();
    // The user returns: enter the foreground (background → inactive), then become active.
    void enterForeground();
    // A quick action chosen while the process runs; the completion's answer is returned.
    bool performShortcut(const ShortcutItem& item);
    // Another application asks this one to open an address.
    bool openURLFromApplication(const std::string& url, const std::string& sourceApplication);
    void terminate();

private:
    void showMainWindow(ApplicationDelegate& delegate);

    std::shared_ptr<ApplicationDelegate> delegate_;
    State state_ = State::inactive;
    bool launched_ = false;
    int badge_ = 0;
    std::vector<ShortcutItem> shortcutItems_;
    bool supportsShortcuts_ = true;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::defaultStyle;
    bool statusBarAnimated_ = false;
    std::shared_ptr<ExternalOpener> opener_;
    ApplicationAppearance appearance_;
};

}  // namespace platform
