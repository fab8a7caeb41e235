#pragma once

#include <string>

#include "platform/outside/AnalyticsHit.h"

namespace platform {

// A tracker of the usage-analytics client: persistent fields that every later hit carries,
// and the hits themselves, queued by the client and dispatched at its interval.
class AnalyticsTracker {
public:
    virtual ~AnalyticsTracker() = default;
    virtual const std::string& trackingId() const = 0;
    virtual void set(const std::string& field, const std::string& value) = 0;
    // The field's value; empty when unset.
    virtual std::string get(const std::string& field) const = 0;
    virtual void send(AnalyticsHit hit) = 0;
};

}  // namespace platform
