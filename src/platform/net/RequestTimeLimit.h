#pragma once

#include <optional>

namespace platform {

// The current environment's ceiling on how long any request of an HttpSession (and so of the
// headless web views) waits for its answer, over the time-out the session or request asks
// for: a network condition a test run sets to meet an unanswering server within a second.
// None by default. Main thread only; a request takes the ceiling in force when it starts.
class RequestTimeLimit {
public:
    static void set(std::optional<double> seconds);
    // None when no ceiling is set or no environment exists.
    static std::optional<double> current();
    // The time-out a request that asks for `seconds` runs with.
    static double applied(double seconds);
};

}  // namespace platform
