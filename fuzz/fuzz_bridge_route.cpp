// Feeds arbitrary bytes to the web shell's page-facing side: as bridge addresses through
// JockeyWK (with and without the host check), as "route" payloads through the route handler
// (directly and inside a bridge event) on a real stack of web screens, and as intercept
// patterns with an address. The first byte picks the way; nothing may crash, hang or leave
// the stack unusable.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Environment.h"
#include "support/FuzzCheck.h"
#include "platform/net/Url.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/Window.h"
#include "platform/web/WebView.h"
#include "web/InterceptURLPatterns.h"
#include "web/JockeyWK.h"
#include "web/RVNNavigationContext.h"
#include "web/RVNRouteHandler.h"
#include "web/RVNSharedWebViewController.h"

namespace {

using nlohmann::json;

// One environment with a visible stack of web screens sharing one web view, kept for the
// whole run (never destroyed, so that nothing depends on the order of exit-time teardown).
struct Harness {
    platform::Environment& environment = fuzz::environment();
    platform::Window window{platform::ScreenEnvironment::current(), {320, 568}};
    std::shared_ptr<platform::Storyboard> storyboard = std::make_shared<platform::Storyboard>("Fuzz");
    std::shared_ptr<platform::WebView> webView = std::make_shared<platform::WebView>();
    std::shared_ptr<RVNSharedWebViewController> root;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<RVNRouteHandler> handler = RVNRouteHandler::initWithWebView(webView);

    Harness() {
        storyboard->addScene("web", [] { return std::make_shared<RVNSharedWebViewController>(); });
        RVNSharedWebViewController::addWebViewSegues(*storyboard, "web");
        root = std::dynamic_pointer_cast<RVNSharedWebViewController>(storyboard->instantiateViewControllerWithIdentifier("web"));
        root->setWebView(webView);
        navigation = std::make_shared<platform::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        handler->listenForRoute();
        JockeyWK::onPerform("scan", [](const json&) {});
    }

    // Lets every delayed step run, then brings the stack back to its root.
    void settle() {
        auto& queue = environment.mainQueue();
        queue.advance(5);
        navigation->setViewControllers({root}, false);
        queue.advance(5);
        RVNNavigationContext::shared().setMainNavController(navigation);
        if (navigation->viewControllers().size() != 1) {
            std::fputs("fuzz_bridge_route: the stack did not return to its root\n", stderr);
            std::abort();
        }
    }
};

Harness& harness() {
    static Harness* made = new Harness;
    return *made;
}

void asBridgeAddress(Harness& h, const std::string& text) {
    JockeyWK::webView(*h.webView, text);
    JockeyWK::shared().handleBridgeURL(*h.webView, text);
}

json asJSON(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    return value.is_discarded() ? json(text) : value;
}

void asRoute(Harness& h, const std::string& text) { h.handler->handleRoute(asJSON(text)); }

void asRouteEvent(Harness& h, const std::string& text) {
    const json envelope = {{"id", 1}, {"type", "route"}, {"payload", asJSON(text)}};
    const std::string url = "jockey://event/1?" + platform::Url::encodeFormComponent(
                                                      envelope.dump(-1, ' ', false, json::error_handler_t::replace));
    JockeyWK::shared().handleBridgeURL(*h.webView, url);
}

void asPatterns(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    const std::string address = text.substr(start);
    containsInterceptURL(lines, address);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Harness& h = harness();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: asBridgeAddress(h, text); break;
        case 1: asRoute(h, text); break;
        case 2: asRouteEvent(h, text); break;
        default: asPatterns(text); break;
    }
    h.settle();
    return 0;
}
