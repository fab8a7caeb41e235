#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "auth/AuthenticateCookieTokensController.h"
#include "platform/NotificationCenter.h"
#include "platform/screen/AlertViewDelegate.h"
#include "platform/screen/StoryboardSegue.h"
#include "platform/web/NavigationDelegate.h"
#include "web/RVNNavigationPolicy.h"
#include "web/RVNProfileScreen.h"
#include "web/RVNSharedWebViewController.h"
#include "web/RVNViewPoppedObserver.h"
#include "web/RVNWebBridgeEvents.h"

// The user's profile: the carrier's profile page in a web view of its own, loaded once the
// web session exists, with a log-out button, a refresh button and the parcel screens' page-driven
// navigation. The root screen (opened by the menu's "profileSegue") makes the web view and its
// route handler; the deeper pages are child screens of the same scene ("webviewPush") that
// borrow them. Main thread only; create it through its storyboard scene.
class RVNProfileViewController : public RVNSharedWebViewController,
                                 public platform::NavigationDelegate,
                                 public platform::AlertViewDelegate,
                                 public RVNProfileScreen,
                                 public RVNViewPoppedObserver {
public:
    static constexpr const char* feedbackPushSegue = "feedbackPush";
    static constexpr const char* interceptURLSegue = "interceptURLSegue";

    static constexpr const char* goToProfileWithFullReloadEvent = "goToProfileWithFullReload";
    static constexpr const char* feedbackEvent = "feedback";
    static constexpr const char* goToProfileEvent = "goToProfile";
    static constexpr const char* loggedOutEvent = "loggedOut";

    static constexpr const char* logoutButtonKey = "LOGOUT_BUTTON_TEXT";
    static constexpr const char* logoutConfirmKey = "LOGOUT_BUTTON_CONFIRM_TEXT";
    static constexpr const char* logoutMessageKey = "LOGOUT_MESSAGE_TEXT";
    static constexpr const char* logoutOkKey = "LOGOUT_OK_TEXT";
    static constexpr const char* logoutAbortKey = "LOGOUT_ABORT_TEXT";
    static constexpr const char* headerKey = "PROFILE_HEADER_TEXT";

    static constexpr int openExternallyAlertTag = 100;
    static constexpr int logoutAlertTag = 101;
    // The page is loaded again this long after "goToProfileWithFullReload" popped the top screen.
    static constexpr double fullReloadDelay = 0.5;

    std::string className() const override { return "RVNProfileViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;
    bool isProfileScreen() const override { return true; }

    // ---- The web view's navigation delegate.
    void decidePolicyForNavigationAction(platform::WebView& webView, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decisionHandler) override;
    void didStartProvisionalNavigation(platform::WebView& webView) override;
    void didFinishNavigation(platform::WebView& webView) override;
    void didFailNavigation(platform::WebView& webView, const platform::Error& error) override;
    void didFailProvisionalNavigation(platform::WebView& webView, const platform::Error& error) override;

    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

    // (Re)loads the profile page, starting the web session first when its cookie is missing;
    // the refresh button's action and the answer to "reloadProfileNotification".
    void reloadProfilePageNotification();
    void layoutLogoutButton();
    // Hides the left bar button, or makes it the refresh button.
    void layoutRefreshProfileButton(bool hide);
    void logoutButtonTapped();
    void rvn_viewPopped() override;

    bool isChildViewController() const { return isChildViewController_; }
    const std::optional<std::string>& currentTappedInterceptPushURL() const { return currentTappedInterceptPushURL_; }
    bool isStartingSession() const { return authenticateCookieTokensController_ != nullptr; }

protected:
    void swipeBackFinished() override;

private:
    std::shared_ptr<RVNProfileViewController> self();
    std::weak_ptr<RVNProfileViewController> weakSelf();

    void createWebView();
    void loadProfilePage();
    void startSessionThenLoad();
    void startLoader();
    void subscribeToApplicationEvents();

    // ---- Navigation policy and page loads.
    RVNNavigationPolicy makeNavigationPolicy();
    bool isInterceptURL(const std::string& url) const;
    void openInterceptURL(const std::string& url);
    void offerToOpenExternally(const std::string& url);
    void handleLoadFailure(const platform::Error& error);

    // ---- Bridge events and segues.
    RVNWebBridgeEvents makeBridgeEvents();
    void popTopScreen();
    void prepareChildSegue(platform::StoryboardSegue& segue);
    void prepareInterceptURLSegue(platform::StoryboardSegue& segue);

    RVNNavigationPolicy navigationPolicy_;
    bool isChildViewController_ = false;
    std::optional<std::string> currentTappedInterceptPushURL_;
    std::shared_ptr<AuthenticateCookieTokensController> authenticateCookieTokensController_;
    platform::NotificationCenter::Subscriptions subscriptions_;
};
