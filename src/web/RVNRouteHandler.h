#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/screen/NavigationController.h"
#include "platform/screen/ViewController.h"
#include "platform/web/WebView.h"
#include "web/NavigationItemRefreshButton.h"
#include "web/RVNRoutePayload.h"

// Keeps the native navigation stack in step with a single-page application's history: on
// every "route" event of the page it pushes or pops native screens until the stack depth
// matches the page's, and gives the screen on top its title, its right bar button and the
// addresses it must intercept. It works on the stack of the web screen that appeared last
// (RVNNavigationContext). Create it with initWithWebView; main thread only.
class RVNRouteHandler : public std::enable_shared_from_this<RVNRouteHandler> {
public:
    static constexpr const char* routeEvent = "route";
    static constexpr const char* webviewPushSegue = "webviewPush";
    static constexpr const char* doubleWebViewSegue = "doubleWebViewSegue";
    static constexpr const char* refreshAction = refreshArgument;
    static constexpr const char* cancelAction = "cancel";
    static constexpr const char* cancelTitle = "Avbryt";
    static constexpr const char* cancelImageName = "icon_x";

    // Not owned: the web view belongs to the screen that created it.
    static std::shared_ptr<RVNRouteHandler> initWithWebView(const std::shared_ptr<platform::WebView>& webView);
    explicit RVNRouteHandler(std::weak_ptr<platform::WebView> webView) : webView_(std::move(webView)) {}

    // Takes "route" over on the bridge (replacing any earlier handler of it).
    void listenForRoute();
    void stopListeningForRoute();

    // One "route" event, after it was confirmed to the page.
    void handleRoute(const nlohmann::json& payload);

    // The top screen when it hosts a page, else the lowest one that does, else the top.
    std::shared_ptr<platform::ViewController> currentVisibleConsignmentViewController() const;
    // 1 when the lowest screen that hosts a page is a profile screen, else 0.
    std::size_t offset() const;
    std::shared_ptr<platform::NavigationController> mainNavigationController() const { return navigation_.lock(); }

    void updateViewControllerBasedOnBackTitles(const std::vector<std::string>& backTitles,
                                               const RVNRoutePayload& payload);
    void dismissUnusedViewControllers(platform::ViewController& viewController,
                                      const std::vector<std::string>& backTitles, bool lastPage);
    void regularMoveToViewController(platform::ViewController& viewController,
                                     const std::vector<std::string>& backTitles);
    void fastForwardMoveToViewController(platform::ViewController& viewController,
                                         const std::vector<std::string>& backTitles);
    void updateRightSideBarBasedOnActions(const std::vector<RVNRouteAction>& actions,
                                          const std::shared_ptr<platform::ViewController>& viewController);
    void updateInterceptURLs(const std::vector<std::string>& interceptURLs, platform::ViewController& viewController);
    void updateTitle(const std::string& title, platform::ViewController& viewController);

    // The bar button for one action, targeting the screen.
    static std::shared_ptr<platform::BarButtonItem> buttonForAction(
        const RVNRouteAction& action, const std::shared_ptr<platform::ViewController>& target);

private:
    using Screens = std::vector<std::shared_ptr<platform::ViewController>>;
    static std::shared_ptr<platform::ViewController> targetAmong(const Screens& screens);
    static bool isProfileStack(const Screens& screens);
    std::size_t depth() const;
    std::vector<std::shared_ptr<platform::ViewController>> stack() const;
    void setBottomTitle(const std::string& title) const;
    void pushFrom(platform::ViewController& viewController, const char* segue) const;
    void fadeInWebView() const;

    std::weak_ptr<platform::WebView> webView_;
    std::weak_ptr<platform::NavigationController> navigation_;
    // The stack a going-back event leaves once its deferred replacement has run.
    std::optional<Screens> pendingStack_;
};
