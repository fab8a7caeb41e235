#pragma once

#include <vector>

#include "platform/NotificationCenter.h"

namespace platform {
class Clock;
}

namespace sim {

class EventJournal;

// Writes every application event posted into the journal, at the seconds since the log
// started (so that a real clock's arbitrary origin does not show), for as long as it lives.
class ApplicationEventLog {
public:
    ApplicationEventLog(EventJournal& journal, const platform::Clock& clock);

    // Seconds since the log started.
    double elapsed() const;

private:
    const platform::Clock& clock_;
    double start_;
    std::vector<platform::NotificationCenter::Subscription> subscriptions_;
};

}  // namespace sim
