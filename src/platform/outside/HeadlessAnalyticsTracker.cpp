/*
 * Stamps each outgoing hit with the tracker's current fields, stores it, then passes it to the
 * sender.
 */
#include "platform/outside/HeadlessAnalyticsTracker.h"

#include <utility>

namespace platform {

HeadlessAnalyticsTracker::HeadlessAnalyticsTracker(std::string trackingId, Sender sender)
    : trackingId_(std::move(trackingId)), sender_(std::move(sender)) {}

void HeadlessAnalyticsTracker::set(const std::string& field, const std::string& value) {
    fields_[field] = value;
}

std::string HeadlessAnalyticsTracker::get(const std::string& field) const {
    auto found = fields_.find(field);
    return found == fields_.end() ? std::string() : found->second;
}

void HeadlessAnalyticsTracker::send(AnalyticsHit hit) {
    // emplace does not overwrite: a hit already carrying "&cd" keeps its own value.
    for (const auto& [field, value] : fields_) hit.fields.emplace(field, value);
    hits_.push_back(hit);
    // The reference points into hits_, so a later send may invalidate it.
    if (sender_) sender_(hits_.back());
}

}  // namespace platform
