// The bridge's round trip in the real engine: a page event ("jockey://event/...") reaches the
// native handler, whose completion is confirmed back to the page ("Jockey.triggerCallback"),
// timed inside the page from Jockey.send to the page's completion. Not part of ctest.
//
//   bench_gtk_bridge [rounds]      (under a display: xvfb-run -a dbus-run-session -- ...)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "gtk/app/PageDriver.h"
#include "gtk/app/TrakkoRun.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/WebView.h"
#include "web/JockeyWK.h"
#include "BuildPaths.h"

namespace {

// Lets every navigation through except bridge addresses, which go to the bridge.
class BridgeDelegate : public platform::NavigationDelegate {
public:
    // The bridge call does double duty: it takes the address and its result decides the
    // navigation. False cancels, so a bridge event does not take the page away from the document
    // being timed.
    void decidePolicyForNavigationAction(platform::WebView& webView, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decide) override {
        decide(JockeyWK::webView(webView, action.request.url) ? platform::NavigationActionPolicy::allow
                                                              : platform::NavigationActionPolicy::cancel);
    }
    void didFinishNavigation(platform::WebView&) override { finished = true; }
    // Stays true after the first finished load; main waits for it once, before the rounds.
    bool finished = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, as is a negative count. At least
    // one round keeps the statistics below from dividing by zero or indexing an empty list.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    sim::SimOptions options;
    options.sandbox = true;
    options.resourcesDir = TRAKKO_RESOURCES_DIR;
    trakko::TrakkoRun run(options);
    trakko::PageDriver pages(run.frontEnd());

    auto delegate = std::make_shared<BridgeDelegate>();
    auto webView = std::make_shared<platform::WebView>(platform::WebViewConfiguration{}, platform::Rect{0, 0, 375, 667});
    webView->setNavigationDelegate(delegate);
    const std::string page = run.buildSettings().value("trakkoURL", std::string()) + "/receive.html";
    webView->load(platform::URLRequest::withURL(page));
    // The rounds call Jockey inside the page, so they cannot start until it has loaded.
    if (!run.frontEnd().runUntil([&] { return delegate->finished; }, 30)) {
        std::fprintf(stderr, "bench_gtk_bridge: %s did not load\n", page.c_str());
        return 1;
    }
    int handled = 0;
    JockeyWK::onPerform("benchPing", [&](const nlohmann::json&) { ++handled; });

    std::vector<double> milliseconds;
    for (int round = 0; round < rounds; ++round) {
        // Clearing __rt first keeps the previous round's time from being taken for this one. Both
        // clock readings happen in the page, so the polling interval below is not part of the
        // figure. The closing 0 gives the script a plain result.
        pages.evaluate(*webView,
                       "window.__rt = null; var t0 = performance.now();"
                       "Jockey.send('benchPing', {round: 1}, function () { window.__rt = performance.now() - t0; }); 0");
        nlohmann::json value;
        run.frontEnd().runUntil(
            [&] {
                // While the completion is outstanding __rt is null, which is not a number, so the
                // polling goes on.
                const auto answer = pages.evaluate(*webView, "window.__rt");
                if (answer && answer->is_number()) value = *answer;
                return value.is_number();
            },
            10);
        // One unconfirmed round ends the run with status 1 and no summary, so the printed figures
        // cover every requested round.
        if (!value.is_number()) {
            std::fprintf(stderr, "bench_gtk_bridge: round %d was not confirmed\n", round);
            return 1;
        }
        milliseconds.push_back(value.get<double>());
    }
    // The median, 90th percentile and minimum are read by position and need sorted times. With 50
    // rounds they are elements 25, 45 and 0; with one round all three are element 0.
    std::sort(milliseconds.begin(), milliseconds.end());
    const double mean = std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) / milliseconds.size();
    std::printf("{\"bench\": \"bridge round trip (WebKitGTK)\", \"rounds\": %d, \"handled\": %d, "
                "\"median_ms\": %.3f, \"p90_ms\": %.3f, \"mean_ms\": %.3f, \"min_ms\": %.3f}\n",
                rounds, handled, milliseconds[milliseconds.size() / 2], milliseconds[milliseconds.size() * 9 / 10], mean,
                milliseconds.front());
    return 0;
}
