#pragma once

#include <string>

namespace platform {

// A notice the application schedules for itself: its text, when it is due (seconds on the
// environment's clock) and the name of a sound file of the application bundle (empty: none).
struct LocalNotification {
    std::string alertBody;
    double fireDate = 0;
    std::string soundName;
};

}  // namespace platform
