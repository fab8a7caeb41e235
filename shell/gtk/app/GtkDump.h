#pragma once

#include <nlohmann/json.hpp>

namespace sim {
class SimSandbox;
}

namespace trakko {

// The console's "dump" line for the window: the console's screen and session sections as
// they are, the web side read from the WebKitGTK web views ("webViews" with "owner", "url" and
// "loading"; "cookies" of the shared store and "webCookies" of the process pool), the
// sandbox's requests since the last dump, the activity indicator and the application state.
class GtkDump {
public:
    explicit GtkDump(sim::SimSandbox* sandbox) : sandbox_(sandbox) {}
    nlohmann::json compose();

private:
    static nlohmann::json webViews();
    static nlohmann::json indicator();
    static const char* applicationState();

    sim::SimSandbox* sandbox_;
};

}  // namespace trakko
