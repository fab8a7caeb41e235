// One bridge message from page to native and back: the page's "jockey://event" address is
// parsed and dispatched to a plain handler, and the confirmation script reaches the page.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Environment.h"
#include "platform/net/Url.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/PageHost.h"
#include "platform/web/WebView.h"
#include "web/JockeyWK.h"
#include "BuildPaths.h"

namespace {

// The page side: counts the scripts it is given.
class CountingPage : public platform::PageHost {
public:
    std::size_t scripts = 0;
    // Calls done before returning, with a null result and an empty second value, so each script
    // counts as answered within the call that delivers it.
    void evaluate(platform::WebView&, const std::string&, ScriptResult done) override {
        ++scripts;
        done(nullptr, std::nullopt);
    }
};

platform::Environment::Options options() {
    platform::Environment::Options made;
    made.resourcesDir = TRAKKO_RESOURCES_DIR;
    return made;
}

std::string eventAddress(int id, const nlohmann::json& payload) {
    const nlohmann::json envelope = {{"id", id}, {"type", "share"}, {"payload", payload}};
    return "jockey://event/" + std::to_string(id) + "?" + platform::Url::encodeFormComponent(envelope.dump());
}

void bridgeDispatch(benchmark::State& state, const nlohmann::json& payload) {
    // Declared first, so it is destroyed after the web view and the page.
    platform::Environment environment(options());
    auto webView = std::make_shared<platform::WebView>();
    auto page = std::make_shared<CountingPage>();
    platform::HeadlessWebEngine::of(*webView)->setPageHost(page);
    std::size_t handled = 0;
    JockeyWK::onPerform("share", [&handled](const nlohmann::json&) { ++handled; });
    // Built once outside the timed loop, so encoding the envelope is not measured; each iteration
    // sends the same id, 41.
    const std::string address = eventAddress(41, payload);
    auto& jockey = JockeyWK::shared();
    auto& queue = environment.mainQueue();

    for (auto _ : state) {
        jockey.handleBridgeURL(*webView, address);
        // Runs what is due on the main queue within the timing, so work left there by one message
        // does not pile up behind the next.
        queue.runDue();
    }
    // Three counts have to agree: 1000 iterations need 1000 handler calls and 1000 scripts on the
    // page.
    if (handled != page->scripts || handled != static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("a message was not handled and confirmed");
    }
}

void smallPayload(benchmark::State& state) { bridgeDispatch(state, {{"packageId", "70123456789012345"}}); }

// A nested payload for comparison with the single-field one. The envelope type is still "share",
// so it reaches the same counting handler.
void routePayload(benchmark::State& state) {
    bridgeDispatch(state, {{"back", {"Mine sendinger", "Sending"}},
                           {"title", "Sending 70123456789012345"},
                           {"actions", {{{"action", "refresh"}, {"title", "Oppdater"}, {"callbackEvent", "refreshPackages"}}}},
                           {"interceptUrls", {"https://sporing.ravnor.no/sende/betaling", "https://sporing.ravnor.no/kart"}}});
}

BENCHMARK(smallPayload)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(routePayload)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
