#pragma once

#include <memory>

namespace platform {
class WebView;
}  // namespace platform

// What the login flow asks of the screen that hosts the login page.
class RVNLoginFlowScreen {
public:
    virtual ~RVNLoginFlowScreen() = default;

    virtual std::shared_ptr<platform::WebView> loginWebView() const = 0;
    // Light status bar, logged-in quick actions, navigation and tab bar shown.
    virtual void showLoggedInState() = 0;
    // The login page stays: navigation bar shown, and the no-connection alert.
    virtual void showLoginFailure() = 0;
    // Tab 0 selected and every tab's stack back at its first screen.
    virtual void resetScreensForLogout() = 0;
    // Default status bar, navigation and tab bar hidden.
    virtual void showLoggedOutState() = 0;
    // Just before the log-out page loads: locked loader, no screenshots, welcome screens.
    virtual void showLoggedOutPage() = 0;
    // True while the web view shows this screen's own page, no pushed screen having taken it
    // over, and the screen's right bar button is the refresh button.
    virtual bool showsOwnPageWithRefreshButton() const = 0;
    // Asks the page to refresh through the reload watchdog.
    virtual void refreshContentInWebView() = 0;
    virtual void presentNoConnectionAlert() = 0;
};
