#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/screen/Storyboard.h"
#include "platform/screen/StoryboardSegue.h"
#include "platform/screen/ViewController.h"
#include "platform/web/WebView.h"
#include "web/RVNNavigationalWebViewController.h"
#include "web/RVNRouteHandler.h"
#include "web/RVNWebTab.h"

// A screen that shows its tab's one web view. The first screen of the tab makes the tab's
// shared parts (RVNWebTab: web view, route handler, reload watchdog); the screens that the
// route handler pushes ("webviewPush", "doubleWebViewSegue") take them over, and a screen that
// appears again takes the web view back. While the web view is elsewhere a screenshot covers
// the screen, and going back tells the page (the screenshot-based back navigation). The web
// screens of the tabs build on this one.
class RVNSharedWebViewController : public platform::ViewController, public RVNNavigationalWebViewController {
public:
    static constexpr const char* webviewPushSegue = RVNRouteHandler::webviewPushSegue;
    static constexpr const char* doubleWebViewSegue = RVNRouteHandler::doubleWebViewSegue;
    // The second screen of "doubleWebViewSegue" follows the first after this long.
    static constexpr double secondPushDelay = 0.8;

    std::string className() const override { return "RVNSharedWebViewController"; }

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    void setWebView(std::shared_ptr<platform::WebView> webView) { webView_ = std::move(webView); }
    // The tab's shared parts; none until the tab's first screen made them.
    const std::shared_ptr<RVNWebTab>& webTab() const { return webTab_; }
    void setWebTab(std::shared_ptr<RVNWebTab> tab);

    const std::vector<std::string>& interceptURLs() const { return interceptURLs_; }
    void setInterceptURLs(std::vector<std::string> interceptURLs) override { interceptURLs_ = std::move(interceptURLs); }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;

    void rvn_stopSpinnerAnimation() override;
    // The callback event "refresh" reloads the page; the argument "refresh" refreshes through
    // the tab's watchdog with the callback event; any other argument sends the callback event.
    void performButtonAction(platform::BarButtonItem& sender) override;
    // The route's cancel button: sends its callback event.
    void cancelButtonAction(platform::BarButtonItem& sender) override;

    // Sends a bridge event to the page shown.
    void send(const std::string& type, const nlohmann::json& payload) const;
    // Sends the event through the tab's reload watchdog.
    void refreshWithWatchdog(const std::string& event) const;

    // Gives the scene the two segues that push a web screen of the same scene.
    static void addWebViewSegues(platform::Storyboard& storyboard, const std::string& scene);

protected:
    // Puts the web view into this screen's view, below its topmost subview, and pins it.
    void takeWebView();
    // Gives the web view shown in this screen's view the whole width below the top bars.
    void layoutWebViewBelowTopBars();
    // An interactive swipe back that was not cancelled has ended.
    virtual void swipeBackFinished() {}

private:
    void handOverWebView(platform::StoryboardSegue& segue, bool pushAgain);

    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<RVNWebTab> webTab_;
    std::vector<std::string> interceptURLs_;
};
