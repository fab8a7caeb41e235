#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/AuthenticateCookieTokensController.h"
#include "platform/NotificationCenter.h"
#include "platform/screen/AlertViewDelegate.h"
#include "platform/screen/StoryboardSegue.h"
#include "platform/web/NavigationDelegate.h"
#include "web/RVNLoginFlow.h"
#include "web/RVNLoginFlowScreen.h"
#include "web/RVNNavigationPolicy.h"
#include "web/RVNRouteHandler.h"
#include "web/RVNSharedWebViewController.h"
#include "web/RVNWebBridgeEvents.h"
#include "web/BarcodeScannerScenes.h"

class KDVAppDelegate;

// The received-parcels tab and the heart of the web shell. Its first instance creates the
// tab's web view and shared parts (RVNWebTab), shows the identity service's login page or the
// user's received parcels, runs login, log-out and session renewal (RVNLoginFlow), follows the
// application events, and lives as long as the tab. Every instance answers the page's
// navigations with its navigation policy. The route handler pushes further instances that take
// over the same web view. Main thread only; create it through its storyboard scene.
class RVNConsignmentViewController : public RVNSharedWebViewController,
                                     public platform::NavigationDelegate,
                                     public platform::AlertViewDelegate,
                                     public RVNLoginFlowScreen {
public:
    // ---- Segues.
    static constexpr const char* showWelcomeSegue = "showWelcomeSegue";
    static constexpr const char* mapSegue = "mapSegue";
    static constexpr const char* shareSegue = "shareSegue";
    static constexpr const char* interceptURLSegue = "interceptURLSegue";
    static constexpr const char* menuSegue = "menuSegue";

    // ---- Scanner storyboards and their screen identifiers.
    static constexpr const char* tabletScannerStoryboard = BarcodeScannerScenes::tabletStoryboard;
    static constexpr const char* tabletScannerScene = BarcodeScannerScenes::tabletScene;
    static constexpr const char* phoneScannerStoryboard = BarcodeScannerScenes::phoneStoryboard;
    static constexpr const char* phoneScannerScene = BarcodeScannerScenes::phoneScene;

    // ---- Bridge events from the page and to it, and their payload keys.
    static constexpr const char* scanEvent = "scan";
    static constexpr const char* shareEvent = "share";
    static constexpr const char* mapEvent = "map";
    static constexpr const char* reAuthenticateEvent = "reAuthenticate";
    static constexpr const char* refreshPackagesEvent = "refreshPackages";
    static constexpr const char* updatePageEvent = "updatePage";
    static constexpr const char* openPackageEvent = "openPackage";
    static constexpr const char* searchEvent = "search";
    static constexpr const char* logoutEvent = "logout";
    static constexpr const char* packageIdKey = "packageId";
    static constexpr const char* unitNumberKey = "unitNumber";
    static constexpr const char* countryCodeKey = "countryCode";
    static constexpr const char* pageKey = "page";
    static constexpr const char* receivePage = "receive";
    static constexpr const char* queryKey = "q";

    // ---- Launch directions of a push message.
    static constexpr const char* receiveDirection = "receive";
    static constexpr const char* sentDirection = "sent";
    static constexpr const char* feedbackMarker = "feedback";
    static constexpr const char* feedbackAddressFormat = "%@/receive%@";

    // ---- Alerts.
    static constexpr int offlineAlertTag = 1309;

    // ---- Timings (seconds).
    static constexpr double hideLoaderDelay = 7.0;
    static constexpr double launchParcelDelay = 1.0;

    std::string className() const override { return "RVNConsignmentViewController"; }

    // ---- Platform calls.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation, double duration) override;
    bool shouldPerformSegueWithIdentifier(const std::string& identifier, const std::any& sender) override;
    void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;

    // ---- The web view's navigation delegate.
    void decidePolicyForNavigationAction(platform::WebView& webView, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decisionHandler) override;
    void didFinishNavigation(platform::WebView& webView) override;
    void didFailNavigation(platform::WebView& webView, const platform::Error& error) override;
    void didFailProvisionalNavigation(platform::WebView& webView, const platform::Error& error) override;

    // ---- Alerts.
    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;
    void alertViewWillDismissWithButtonIndex(platform::AlertView& alertView, int buttonIndex) override;

    // ---- Operations for other screens.
    void showBarcodeScanner();
    // The storyboard-connected action that opens the menu ("menuSegue").
    void showMenu(const std::any& sender);
    void hideTabBar(bool animated);
    void showTabBar(bool animated);
    // Sends "refreshPackages" through the watchdog: the third request in a row that the page
    // leaves unconfirmed reloads the page.
    void refreshContentInWebView() override;
    void webViewNeedsReload(bool needsReload);
    // The quick actions of a logged-in user (find, send, scan, search; the sister brand has no
    // send), or the single sign-in item.
    static void initializeShortCutItemList() { RVNLoginFlow::initializeShortCutItemList(); }
    static void initializeSignInShortCutItem() { RVNLoginFlow::initializeSignInShortCutItem(); }

    // ---- Login, log-out and session renewal (RVNLoginFlow, made by the first instance).
    // A navigation to host "localhost" other than the log-out answer: the login's redirect.
    void handleLoginRedirect(const std::map<std::string, std::string>& parameters);
    void webViewRequestOauthToken(const std::map<std::string, std::string>& parameters);
    void userDidLogin();
    void logoutWebView();
    // Session renewal; does nothing unless a user is logged in.
    void authenticateCookieTokens();

    // ---- State.
    const RVNNavigationPolicy& navigationPolicy() const { return navigationPolicy_; }
    std::shared_ptr<RVNRouteHandler> routeHandler() const;
    const std::optional<std::string>& currentTappedInterceptURL() const { return currentTappedInterceptURL_; }
    const std::optional<std::string>& currentTappedInterceptPushURL() const { return currentTappedInterceptPushURL_; }
    const std::string& consignmentIDToBeShared() const { return consignmentIDToBeShared_; }
    const std::string& consignmentOpenOnMapID() const { return consignmentOpenOnMapID_; }
    const std::string& countryCodeForConsignmentOpenOnMapID() const { return countryCodeForConsignmentOpenOnMapID_; }
    int invalidTokenRetryCount() const;
    int webViewReloadErrors() const;
    std::shared_ptr<AuthenticateCookieTokensController> authenticateCookieTokensController() const;

    // ---- What the login flow asks of the screen.
    std::shared_ptr<platform::WebView> loginWebView() const override { return webView(); }
    void showLoggedInState() override;
    void showLoginFailure() override;
    void resetScreensForLogout() override;
    void showLoggedOutState() override;
    void showLoggedOutPage() override;
    bool showsOwnPageWithRefreshButton() const override;
    void presentNoConnectionAlert() override;

protected:
    void swipeBackFinished() override;

private:
    std::shared_ptr<RVNConsignmentViewController> self();
    std::weak_ptr<RVNConsignmentViewController> weakSelf();

    // ---- Start.
    void applyLoggedInState();
    void applyLoggedOutState();
    void applyAppearance();
    void setupForFirstTimeStartingApp();
    void loadServerAtStart();
    void createWebView();
    void loadLaunchParcel(const KDVAppDelegate& delegate);
    void goToReceivePackageFromRemoteNotification();
    void hideLoaderIfNotLoading();
    void loadLoginPage();
    void startLockedLoader();
    // The tab's stack and tab screen, also while a page's "route" keeps this first instance
    // off its stack; the screen in front of the tab, which presents for it.
    std::shared_ptr<platform::NavigationController> tabStack() const;
    std::shared_ptr<platform::TabBarController> tabs() const;
    std::shared_ptr<platform::ViewController> frontScreen();
    // The login flow of the tab (the first instance's).
    std::shared_ptr<RVNLoginFlow> loginFlow() const;

    // ---- Appearance.
    RVNWebBridgeEvents makeBridgeEvents();
    void adjustViewForRotation(platform::InterfaceOrientation orientation);
    void layoutTabScreen(double tabBarTop, double contentHeight, bool stretchContent);
    void setNavigationBarHidden(bool hidden);

    // ---- Navigation policy.
    RVNNavigationPolicy makeNavigationPolicy();
    void handleLocalhostAddress(const platform::URLRequest& request);
    bool isInterceptURL(const std::string& url) const;
    void openInterceptURL(const std::string& url);
    void offerToOpenExternally(const std::string& url);
    void handleLoadFailure(const platform::Error& error);
    bool isFrontConsignmentScreen() const;

    // ---- Segues.
    void performInterceptSegueWhenSessionExists();
    void prepareInterceptURLSegue(platform::StoryboardSegue& segue);

    // ---- Application events.
    void subscribeToApplicationEvents();
    void listen(const char* name, void (RVNConsignmentViewController::*handler)(const platform::Notification&));
    void logoutNotification(const platform::Notification&);
    void signinNotification(const platform::Notification&);
    void callbackEventForRefreshNotification(const platform::Notification&);
    void loginNotification(const platform::Notification&);
    void barcodeScanNotification(const platform::Notification& notification);
    void showBarcodeScannerNotification(const platform::Notification&);
    void searchPackageNotification(const platform::Notification&);
    void openPackageNotification(const platform::Notification& notification);
    void retryNotification(const platform::Notification&);
    void refreshJSONContentNotification(const platform::Notification&);
    void updatePageNotification(const platform::Notification&);
    void showFeedbackNotification(const platform::Notification& notification);
    bool isTabSelected(std::size_t index) const;
    void selectTab(std::size_t index);

    RVNNavigationPolicy navigationPolicy_;
    RVNWebBridgeEvents bridgeEvents_;
    std::shared_ptr<RVNLoginFlow> loginFlow_;
    std::weak_ptr<platform::NavigationController> tabStack_;
    std::optional<std::string> currentTappedInterceptURL_;
    std::optional<std::string> currentTappedInterceptPushURL_;
    std::string consignmentIDToBeShared_;
    std::string consignmentOpenOnMapID_;
    std::string countryCodeForConsignmentOpenOnMapID_;
    // The session check that runs before an intercepted page opens.
    std::shared_ptr<AuthenticateCookieTokensController> interceptSessionCheck_;
    platform::NotificationCenter::Subscriptions subscriptions_;
};
