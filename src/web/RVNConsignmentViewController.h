#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/AuthenticateCookieTokensController.h"
#include "auth/RVNOAuthToken.h"
#include "platform/NotificationCenter.h"
#include "platform/screen/AlertViewDelegate.h"
#include "platform/screen/StoryboardSegue.h"
#include "platform/web/NavigationDelegate.h"
#include "web/RVNRouteHandler.h"
#include "web/RVNSharedWebViewController.h"

class KDVAppDelegate;

// The received-parcels tab and the heart of the web shell. Its first instance creates the
// tab's one web view, shows the identity service's login page or the user's received parcels,
// runs login, log-out and session renewal, follows the application events, and decides which
// page navigations may proceed. The route handler pushes further instances that take over the
// same web view. Main thread only; create it through its storyboard scene.
class RVNConsignmentViewController : public RVNSharedWebViewController,
                                     public platform::NavigationDelegate,
                                     public platform::AlertViewDelegate {
public:
    // ---- Segues.
    static constexpr const char* showWelcomeSegue = "showWelcomeSegue";
    static constexpr const char* mapSegue = "mapSegue";
    static constexpr const char* shareSegue = "shareSegue";
    static constexpr const char* interceptURLSegue = "interceptURLSegue";
    static constexpr const char* menuSegue = "menuSegue";

    // ---- Scanner storyboards and their screen identifiers.
    static constexpr const char* tabletScannerStoryboard = "Scanner_ipad";
    static constexpr const char* tabletScannerScene = "barcodeScannerSegue";
    static constexpr const char* phoneScannerStoryboard = "Scanner_iphone";
    static constexpr const char* phoneScannerScene = "barcodeScanner";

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
    static constexpr const char* offlineAlertTitleKey = "CONSIGMENT_NO_INTERNET_ALERT_TITLE";
    static constexpr const char* offlineAlertCancelKey = "CONSIGMENT_NO_INTERNET_ALERT_CANCEL_BUTTON";
    static constexpr const char* openExternallyTitleKey = "ALERT_OPEN_URL_IN_SAFARI";
    static constexpr const char* openExternallyCancelKey = "ALERT_OPEN_URL_IN_SAFARI_BUTTON_1_TEXT";
    static constexpr const char* openExternallyOpenKey = "ALERT_OPEN_URL_IN_SAFARI_BUTTON_2_TEXT";

    // ---- Scripts.
    static constexpr const char* viewportUserScript =
        "var meta = document.createElement('meta'); meta.setAttribute('name', 'viewport'); "
        "meta.setAttribute('content', 'width=device-width'); "
        "document.getElementsByTagName('head')[0].appendChild(meta);";
    static constexpr const char* viewportScript =
        "var meta = document.createElement('meta');meta.setAttribute('name', 'viewport');"
        "meta.setAttribute('content', 'width=device-width, initial-scale=1.0, maximum-scale=1.0, "
        "user-scalable=no');document.getElementsByTagName('head')[0].appendChild(meta);";
    static constexpr const char* registerLinkScript = "$('.js-register-link').click()";

    // ---- Timings (seconds) and limits.
    static constexpr double hideLoaderDelay = 7.0;
    static constexpr double launchParcelDelay = 1.0;
    static constexpr double tabBarAnimationDuration = 0.5;
    static constexpr double rotationAnimationDuration = 0.2;
    static constexpr int unconfirmedRefreshesBeforeReload = 3;
    static constexpr double initialWebViewWidth = 320;

    std::string className() const override { return "RVNConsignmentViewController"; }

    // ---- Platform calls.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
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
    // "refresh" reloads; a custom button with the argument "refresh" refreshes through the
    // watchdog with its callback event; any other argument sends its callback event.
    void performButtonAction(platform::BarButtonItem& sender) override;
    void showBarcodeScanner();
    void hideTabBar(bool animated);
    void showTabBar(bool animated);
    // Sends "refreshPackages" through the watchdog: the third request in a row that the page
    // leaves unconfirmed reloads the page.
    void refreshContentInWebView();
    void webViewNeedsReload(bool needsReload);
    // The quick actions of a logged-in user (find, send, scan, search; the sister brand has no
    // send), or the single sign-in item.
    static void initializeShortCutItemList();
    static void initializeSignInShortCutItem();

    // ---- Login, log-out and session renewal.
    // A navigation to host "localhost" other than the log-out answer: the login's redirect.
    void handleLoginRedirect(const std::map<std::string, std::string>& parameters);
    void webViewRequestOauthToken(const std::map<std::string, std::string>& parameters);
    void userDidLogin();
    void logoutWebView();
    // Session renewal; does nothing unless a user is logged in.
    void authenticateCookieTokens();

    // ---- State.
    const std::shared_ptr<RVNRouteHandler>& routeHandler() const { return routeHandler_; }
    const std::optional<std::string>& currentTappedInterceptURL() const { return currentTappedInterceptURL_; }
    const std::optional<std::string>& currentTappedInterceptPushURL() const { return currentTappedInterceptPushURL_; }
    const std::string& consignmentIDToBeShared() const { return consignmentIDToBeShared_; }
    const std::string& consignmentOpenOnMapID() const { return consignmentOpenOnMapID_; }
    const std::string& countryCodeForConsignmentOpenOnMapID() const { return countryCodeForConsignmentOpenOnMapID_; }
    int invalidTokenRetryCount() const { return invalidTokenRetryCount_; }
    int webViewReloadErrors() const { return webViewReloadErrors_; }
    const std::shared_ptr<AuthenticateCookieTokensController>& authenticateCookieTokensController() const {
        return authenticateCookieTokensController_;
    }

protected:
    void swipeBackFinished() override;

private:
    enum class RenewalVariant { bridge, retry };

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

    // ---- Appearance.
    void registerBridgeEvents();
    void adjustViewForRotation(platform::InterfaceOrientation orientation);
    void layoutTabScreen(double tabBarTop, double contentHeight, bool stretchContent);
    void setNavigationBarHidden(bool hidden);

    // ---- Navigation policy.
    std::optional<platform::NavigationActionPolicy> decideLocalhost(const platform::URLRequest& request);
    bool isInterceptURL(const std::string& url) const;
    void offerToOpenExternally(const std::string& url);
    void handleLoadFailure(const platform::Error& error);
    bool isFrontConsignmentScreen() const;

    // ---- Segues.
    void performInterceptSegueWhenSessionExists();
    void prepareMapSegue(platform::StoryboardSegue& segue);
    void prepareInterceptURLSegue(platform::StoryboardSegue& segue);
    void prepareShareSegue(platform::StoryboardSegue& segue);

    // ---- Bridge.
    void send(const std::string& type, const nlohmann::json& payload);
    void refreshWithWatchdog(const std::string& event);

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

    // ---- Login flow.
    void loginSucceeded(const RVNOAuthToken& token);
    void loginFailed();
    void reloadIfShowingRefreshButton();
    void showLoggedInBars();
    void resetTabsForLogout();
    void removeTokensAndPushRegistration();
    void resetStateForLogout();
    void finishLogout(const platform::URLRequest& logoutRequest);
    void renewSession(RenewalVariant variant);
    void sessionRenewed();
    void sessionRenewalFailed(RenewalVariant variant, const platform::Error& error, bool refreshTokenInvalid);

    std::shared_ptr<RVNRouteHandler> routeHandler_;
    std::optional<std::string> currentTappedInterceptURL_;
    std::optional<std::string> currentTappedInterceptPushURL_;
    std::string consignmentIDToBeShared_;
    std::string consignmentOpenOnMapID_;
    std::string countryCodeForConsignmentOpenOnMapID_;
    int invalidTokenRetryCount_ = 0;
    int webViewReloadErrors_ = 0;
    std::shared_ptr<AuthenticateCookieTokensController> authenticateCookieTokensController_;
    // The session check that runs before an intercepted page opens.
    std::shared_ptr<AuthenticateCookieTokensController> interceptSessionCheck_;
    platform::NotificationCenter::Subscriptions subscriptions_;
};
