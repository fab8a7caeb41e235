#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/outside/AnalyticsTracker.h"

namespace platform {

// Keeps its fields and records every hit it is given, with the fields of that moment; each
// hit is also handed to the sender (the client's logger).
class HeadlessAnalyticsTracker : public AnalyticsTracker {
public:
    using Sender = std::function<void(const AnalyticsHit&)>;

    HeadlessAnalyticsTracker(std::string trackingId, Sender sender);

    const std::string& trackingId() const override { return trackingId_; }
    void set(const std::string& field, const std::string& value) override;
    std::string get(const std::string& field) const override;
    void send(AnalyticsHit hit) override;

    const std::vector<AnalyticsHit>& hits() const { return hits_; }

private:
    std::string trackingId_;
    Sender sender_;
    std::map<std::string, std::string> fields_;
    std::vector<AnalyticsHit> hits_;
};

}  // namespace platform
