/*
 * Declares one screen class that serves both as the root of the send tab and as each further page
 * pushed on it. Its parts cooperate through stored fields: a navigation rule or a page event
 * writes an address or ID, a segue is performed, and prepareForSegue reads the field and gives it
 * to the destination. Anything that starts such a segue must therefore fill the field first. The
 * policy and the bridge events are built in viewDidLoad and are not ready before it.
 */
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "auth/AuthenticateCookieTokensController.h"
#include "platform/NotificationCenter.h"
#include "platform/screen/AlertViewDelegate.h"
#include "platform/web/NavigationDelegate.h"
#include "web/RVNNavigationPolicy.h"
#include "web/RVNSharedWebViewController.h"
#include "web/RVNWebBridgeEvents.h"

// The send tab: the carrier's pages of sent parcels and for sending a parcel. Built like the
// received-parcels screen on the tab's one web view (RVNWebTab), without a login of its own: it
// relies on the web session that the received tab starts and checks it before an intercepted
// page opens. The tab's first instance lives as long as the tab; the route handler pushes
// further instances. Main thread only; create it through its storyboard scene.
class RVNSendeViewController : public RVNSharedWebViewController,
                               public platform::NavigationDelegate,
                               public platform::AlertViewDelegate {
public:
    // ---- Segues.
    static constexpr const char* interceptURLSegue = "interceptURLSegue";
    // For an address that equals an entry of the intercept list exactly. Pattern matches and the
    // quick action use interceptURLSegue, and each of the two segues reads its own address field.
    static constexpr const char* interceptURLPushSegue = "interceptURLPushSegue";
    static constexpr const char* shareSegue = "shareSegue";
    static constexpr const char* mapSegue = "mapSegue";
    // The send quick action's page, below "sendingURL".
    static constexpr const char* forcedAuthenticationPath = "sende/?forceAuth=true";

    // ---- Bridge events and payload keys.
    static constexpr const char* loggedOutEvent = "loggedOut";
    static constexpr const char* scanEvent = "scan";
    static constexpr const char* shareEvent = "share";
    static constexpr const char* mapEvent = "map";
    static constexpr const char* reAuthenticateEvent = "reAuthenticate";
    // The five events above come from the page; this one and the next three are sent to it.
    static constexpr const char* refreshPackagesEvent = "refreshPackages";
    static constexpr const char* openPackageEvent = "openPackage";
    static constexpr const char* searchEvent = "search";
    static constexpr const char* updatePageEvent = "updatePage";
    // Used in both directions: read from a "share" payload and written into "openPackage".
    static constexpr const char* packageIdKey = "packageId";
    static constexpr const char* unitNumberKey = "unitNumber";
    static constexpr const char* countryCodeKey = "countryCode";
    static constexpr const char* queryKey = "q";
    static constexpr const char* pageKey = "page";
    static constexpr const char* sentPage = "sent";
    // Same text as sentPage but a different use: compared with the app delegate's direction of the
    // launch parcel, not sent to the page.
    static constexpr const char* sentDirection = "sent";

    static constexpr const char* offlineTitle = "Send pakke";
    // Passed to the main queue's postAfter in setUpTab, to hold back the launch parcel while the
    // page starts loading.
    static constexpr double launchParcelDelay = 1.0;
    // These positions are compared with and assigned to the tab bar's selected index, so they must
    // follow the order of the tabs.
    static constexpr std::size_t sendTab = 1;
    static constexpr std::size_t finderTab = 2;

    std::string className() const override { return "RVNSendeViewController"; }

    // ---- Platform calls.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;

    // ---- The web view's navigation delegate.
    void decidePolicyForNavigationAction(platform::WebView& webView, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decisionHandler) override;
    void didFinishNavigation(platform::WebView& webView) override;
    void didFailNavigation(platform::WebView& webView, const platform::Error& error) override;
    // Both failure callbacks end in handleLoadFailure, which acts on offline errors only.
    void didFailProvisionalNavigation(platform::WebView& webView, const platform::Error& error) override;

    // Opens the stored address in the system only if the alert's answer says so and an address is
    // still stored.
    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

    // ---- Operations.
    void cancelButtonAction(platform::BarButtonItem& sender) override;
    void reload(platform::BarButtonItem& sender);
    void showSendeBarcodeScanner();
    void loadWebViewWithSendeUrl();
    // Passed on to the tab's watchdog; without a tab it has no effect.
    void webViewNeedsReloadSende(bool needsReload);
    // "sendingURL" with the forced-authentication path.
    static std::string forcedAuthenticationAddress();

    // ---- State.
    bool isChildViewController() const { return isChildViewController_; }
    const RVNNavigationPolicy& navigationPolicy() const { return navigationPolicy_; }
    // Keeps its value after the segue, until the next pattern match or quick action overwrites it.
    const std::optional<std::string>& interceptedURL() const { return interceptedURL_; }
    // Written both by the exact-match rule and by the external-link rule; the push segue empties
    // it.
    const std::optional<std::string>& currentTappedInterceptPushURL() const { return currentTappedInterceptPushURL_; }
    bool isSendPackageQuickActionNotification() const { return isSendPackageQuickActionNotification_; }
    int webViewReloadErrors() const;

protected:
    // The base class calls this after an interactive swipe back that was not cancelled.
    void swipeBackFinished() override;

private:
    std::shared_ptr<RVNSendeViewController> self();
    std::weak_ptr<RVNSendeViewController> weakSelf();

    void setUpTab();
    void openLaunchParcel();
    RVNWebBridgeEvents makeBridgeEvents();
    void reAuthenticate();
    std::shared_ptr<platform::ViewController> frontScreen();
    std::shared_ptr<platform::TabBarController> tabs() const;

    // ---- Navigation policy (RVNSendeViewController+NavigationPolicy.cpp).
    RVNNavigationPolicy makeNavigationPolicy();
    // The pointer is kept in a callback that may run after this call returns, so pass one of the
    // constants above, not the text of a temporary string.
    void openAfterSessionCheck(const char* segue);
    void offerToOpenExternally(const std::string& url);
    void handleLoadFailure(const platform::Error& error);

    // ---- Application events (RVNSendeViewController+ApplicationEvents.cpp).
    void subscribeToMapAfterReceipt();
    void subscribeToApplicationEvents();
    // The handler is a member function of this class; it runs only while the screen still exists.
    void listen(const char* name, void (RVNSendeViewController::*handler)(const platform::Notification&));
    void logoutNotification(const platform::Notification&);
    void openSentPackageNotification(const platform::Notification& notification);
    void barcodeScanInSendeNotification(const platform::Notification& notification);
    void updateSendePageNotification(const platform::Notification&);
    void sendPackageNotification(const platform::Notification&);
    void showMapAfterSubmittingReceiptNotification(const platform::Notification&);
    bool isTabSelected(std::size_t index) const;
    void selectTab(std::size_t index);

    RVNNavigationPolicy navigationPolicy_;
    RVNWebBridgeEvents bridgeEvents_;
    // Must be set before the view loads, as viewDidLoad chooses between tab set-up and back button
    // by it.
    bool isChildViewController_ = false;
    // Weak, because the navigation stack owns its screens and a strong pointer back would form a
    // cycle.
    std::weak_ptr<platform::NavigationController> tabStack_;
    std::optional<std::string> interceptedURL_;
    std::optional<std::string> currentTappedInterceptPushURL_;
    // This and the two fields below carry the last "share" or "map" payload to prepareForSegue and
    // are overwritten by the next one.
    std::string consignmentIDToBeShared_;
    std::string consignmentOpenOnMapID_;
    std::string countryCodeForConsignmentOpenOnSendeMapID_;
    // Valid for one interceptURLSegue: prepareForSegue clears it, so that later pages open their
    // own address.
    bool isSendPackageQuickActionNotification_ = false;
    // Shared by the check before an intercepted page and by reAuthenticate; starting either
    // replaces the controller of the other.
    std::shared_ptr<AuthenticateCookieTokensController> authenticateCookieTokensController_;
    platform::NotificationCenter::Subscriptions subscriptions_;
};
