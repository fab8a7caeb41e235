#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/NotificationCenter.h"
#include "platform/contacts/ContactPickerDelegate.h"
#include "platform/screen/AlertViewDelegate.h"
#include "platform/web/NavigationDelegate.h"
#include "web/RVNSegueDestinations.h"
#include "web/RVNGoBackHandler.h"
#include "web/RVNNavigationPolicy.h"
#include "web/RVNSharedWebViewController.h"
#include "web/RVNWebBridgeEvents.h"

// A page that a parcel or profile screen intercepts (payment, receipt, terms, receiver lookup),
// shown in a screen of its own, presented in a stack of its own or pushed. The first instance
// makes its own web view and route handler (an RVNWebTab of its own) and loads the address
// once; "webviewPush" hands both to pushed instances. It closes itself when the page logs out,
// lets the page ask for a receiver's phone number from the contacts, keeps payment pages
// navigable with a back button and decides which links leave the application. Main thread only.
class RVNInterceptURLViewController : public RVNSharedWebViewController,
                                      public platform::NavigationDelegate,
                                      public platform::AlertViewDelegate,
                                      public platform::ContactPickerDelegate,
                                      public RVNInterceptURLDestination,
                                      public RVNGoBackHandler {
public:
    static constexpr const char* loggedOutEvent = "loggedOut";
    static constexpr const char* lookupReceiverEvent = "lookupReceiver";
    static constexpr const char* getReceiverEvent = "getReceiver";
    static constexpr const char* phoneNumberKey = "phoneNumber";
    // What the page gets for a contact without phone numbers.
    static constexpr const char* noPhoneNumber = "no phone number";
    static constexpr const char* appTitleScript = "document.querySelector('meta[name=app-title]').content";
    static constexpr double requestTimeout = 25;
    // The close button of the first instance in a stack of its own.
    static constexpr const char* closeTitle = "Lukk";

    std::string className() const override { return "RVNInterceptURLViewController"; }

    void setInterceptURL(const std::string& interceptURL) override { interceptURL_ = interceptURL; }
    const std::optional<std::string>& interceptURL() const { return interceptURL_; }
    bool isChildViewController() const { return isChildViewController_; }
    const std::optional<std::string>& currentTappedURL() const { return currentTappedURL_; }
    const RVNNavigationPolicy& navigationPolicy() const { return navigationPolicy_; }
    // The bottom screen of the route handler's stack is the profile screen.
    bool isProfileRooted() const;

    // ---- Platform calls.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;

    // ---- The web view's navigation delegate.
    void decidePolicyForNavigationAction(platform::WebView& webView, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decisionHandler) override;
    void didStartProvisionalNavigation(platform::WebView& webView) override;
    void didFinishNavigation(platform::WebView& webView) override;
    void didFailProvisionalNavigation(platform::WebView& webView, const platform::Error& error) override;
    void didFailNavigation(platform::WebView& webView, const platform::Error& error) override;

    void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

    // ---- Operations.
    void showAddressBookPickerView();
    // The person's phone value with the identifier (-1: the first), or "no phone number".
    void didSelectPerson(const platform::Person& person, int identifier);
    void logoutWebView();
    void closeInterceptURLButtonTapped(const std::any& sender);
    void doGoBack() override;
    void segueToMapController();

    void contactPickerDidSelectPerson(platform::ContactPickerViewController& picker, const platform::Person& person,
                                      int phoneIndex) override;

protected:
    void swipeBackFinished() override;

private:
    std::shared_ptr<RVNInterceptURLViewController> self();
    std::weak_ptr<RVNInterceptURLViewController> weakSelf();

    void loadFirstPage();
    void showCloseButtonWhenPresented();
    RVNWebBridgeEvents makeBridgeEvents();
    void subscribeToApplicationEvents();
    void getPhoneNumber(const platform::Notification& notification);
    // Dismisses the screen animated; then runs the follow-up.
    void dismissThen(std::function<void()> followUp);
    void stopUsingWebView();

    // ---- Navigation policy (RVNInterceptURLViewController+NavigationPolicy.cpp).
    RVNNavigationPolicy makeNavigationPolicy();
    bool opensAnApplication(const std::string& url) const;
    bool isIdentityProviderCancelLink(const RVNNavigationRequest& request) const;
    bool isExternalLinkToAnotherHost(const RVNNavigationRequest& request) const;
    bool isTermsLink(const RVNNavigationRequest& request) const;
    void offerToOpenExternally(const std::string& url);
    void updatePaymentBackButton(const std::string& url);
    void showModalBackButtonIfProfileRooted();

    std::optional<std::string> interceptURL_;
    bool isChildViewController_ = false;
    std::optional<std::string> currentTappedURL_;
    RVNNavigationPolicy navigationPolicy_;
    RVNWebBridgeEvents bridgeEvents_;
    platform::NotificationCenter::Subscriptions subscriptions_;
};
