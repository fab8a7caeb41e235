#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace sim {

class EventJournal;
class SimSandbox;
class SimulatorRun;

// Composes the "dump" line for one run: the screens (ScreenDump), the web side (WebDump),
// the session (SessionDump), and what happened since the previous dump: "requests" (the
// in-process sandbox's, null without one), "analytics" (events "category", "action",
// "label"; screen views "screen"), "events" (application events, "name" and "at", the
// virtual time), "opened" (addresses handed to the system) and "notices" (what the console
// could not do); then "indicator" ("visible", "text"), "applicationState" and "time" (virtual
// seconds since the run started).
class DumpComposer {
public:
    DumpComposer(SimulatorRun& run, EventJournal& journal, SimSandbox* sandbox)
        : run_(run), journal_(journal), sandbox_(sandbox) {}

    nlohmann::json compose();

private:
    nlohmann::json analyticsSinceLastDump();
    nlohmann::json openedSinceLastDump();
    nlohmann::json indicator() const;
    const char* applicationState() const;

    SimulatorRun& run_;
    EventJournal& journal_;
    SimSandbox* sandbox_;
    std::size_t analyticsSeen_ = 0;
    std::size_t openedSeen_ = 0;
};

}  // namespace sim
