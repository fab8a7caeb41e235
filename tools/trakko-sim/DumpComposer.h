#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Clock;
}

namespace sim {

class EventJournal;
class SimSandbox;

// Composes the "dump" line for one run of the application, on either back end: the screens
// (ScreenDump), the web side (WebDump, with the web views the back end lists), the session
// (SessionDump), and what happened since the previous dump: "requests" (the in-process
// sandbox's, null without one), "analytics" (events "category", "action", "label"; screen
// views "screen"), "events" (application events, "name" and "at"), "opened" (addresses
// handed to the system) and "notices" (what the console could not do); then "indicator"
// ("visible", "text"), "applicationState" and "time" (seconds on the run's clock since the
// composer was made, at the run's start).
class DumpComposer {
public:
    DumpComposer(EventJournal& journal, SimSandbox* sandbox, const platform::Clock& clock);

    // The web views as the back end describes them (WebDump), and every address the
    // application has handed to the system so far.
    nlohmann::json compose(nlohmann::json webViews, const std::vector<std::string>& opened);

private:
    nlohmann::json analyticsSinceLastDump();
    nlohmann::json openedSinceLastDump(const std::vector<std::string>& opened);
    static nlohmann::json indicator();
    static const char* applicationState();

    EventJournal& journal_;
    SimSandbox* sandbox_;
    const platform::Clock& clock_;
    double start_;
    std::size_t analyticsSeen_ = 0;
    std::size_t openedSeen_ = 0;
};

}  // namespace sim
