/*
 * Supplies the factory that gives each web view a headless engine with a console page host, and
 * keeps track of those hosts. The registry holds them weakly, so it never extends a host's life,
 * and lookups see only the ones still alive.
 */
#include "PageHostRegistry.h"

#include <algorithm>

#include "ConsolePageHost.h"
#include "platform/web/HeadlessWebEngine.h"

namespace sim {

platform::WebViewBackendFactory::Maker PageHostRegistry::maker(
    platform::MainQueue& queue, std::shared_ptr<const platform::Reachability> reachability) {
    platform::HeadlessWebEngine::Options options;
    options.reachability = std::move(reachability);
    // Captures the registry and the queue by reference, so both must outlive the maker and its
    // copies.
    return [this, &queue, options](platform::WebView& webView) -> std::unique_ptr<platform::WebViewBackend> {
        auto engine = std::make_unique<platform::HeadlessWebEngine>(webView, queue, options);
        auto host = std::make_shared<ConsolePageHost>(webView, journal_);
        engine->setPageHost(host);
        // Dropping dead entries on each addition keeps the list from growing as web views come and
        // go.
        std::erase_if(hosts_, [](const std::weak_ptr<ConsolePageHost>& entry) { return entry.expired(); });
        hosts_.push_back(host);
        return engine;
    };
}

std::vector<std::shared_ptr<ConsolePageHost>> PageHostRegistry::hosts() const {
    std::vector<std::shared_ptr<ConsolePageHost>> live;
    for (const auto& entry : hosts_) {
        if (auto host = entry.lock()) live.push_back(std::move(host));
    }
    return live;
}

std::shared_ptr<ConsolePageHost> PageHostRegistry::hostOf(const platform::WebView& webView) const {
    for (auto& host : hosts()) {
        // Matches by address: the very same web view object, not an equal one.
        if (&host->webView() == &webView) return host;
    }
    return nullptr;
}

}  // namespace sim
