/*
 * Keeps one JSON array per channel behind a single mutex, so a reader gets the list as it stood
 * between two appends.
 */
#include "state/SubmissionLog.h"

namespace sandbox {

void SubmissionLog::append(const std::string& channel, nlohmann::json entry) {
    std::lock_guard lock(mutex_);
    nlohmann::json& list = channels_[channel];
    if (!list.is_array()) list = nlohmann::json::array();
    // At the limit the oldest entry makes room: with 2000 stored, the next append drops the first.
    if (list.size() >= kLimit) list.erase(list.begin());
    list.push_back(std::move(entry));
}

nlohmann::json SubmissionLog::list(const std::string& channel) const {
    std::lock_guard lock(mutex_);
    const auto it = channels_.find(channel);
    return it == channels_.end() ? nlohmann::json::array() : it->second;
}

void SubmissionLog::reset() {
    std::lock_guard lock(mutex_);
    channels_.clear();
}

}  // namespace sandbox
