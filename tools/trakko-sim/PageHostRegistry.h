#pragma once

#include <memory>
#include <vector>

#include "platform/web/WebViewBackendFactory.h"

namespace platform {
class MainQueue;
class Reachability;
class WebView;
}  // namespace platform

namespace sim {

class ConsolePageHost;
class EventJournal;

// Gives every web view of the run a headless engine with a console page host, and keeps
// track of the hosts (and so of the web views) that are still alive, oldest first.
class PageHostRegistry {
public:
    explicit PageHostRegistry(EventJournal& journal) : journal_(journal) {}

    // The engine maker to install in the run's WebViewBackendFactory; page loads fail as
    // offline while the reachability reports no network.
    platform::WebViewBackendFactory::Maker maker(platform::MainQueue& queue,
                                                 std::shared_ptr<const platform::Reachability> reachability);

    std::vector<std::shared_ptr<ConsolePageHost>> hosts() const;
    // The host of the web view; none for a web view the console did not make.
    std::shared_ptr<ConsolePageHost> hostOf(const platform::WebView& webView) const;

private:
    EventJournal& journal_;
    std::vector<std::weak_ptr<ConsolePageHost>> hosts_;
};

}  // namespace sim
