/*
 * Keeps armed faults in the order they were added and hands them out to matching requests until
 * their counts run out. One mutex guards the list, so concurrent requests can't use the same hit
 * twice.
 */
#include "core/FaultInjector.h"

namespace sandbox {

void FaultInjector::arm(const std::string& path, const Fault& fault) {
    // Keeps the rule that each entry in the list has at least one hit left, which take relies on.
    if (fault.count <= 0) return;
    std::lock_guard lock(mutex_);
    armed_.push_back({path, fault});
}

std::optional<Fault> FaultInjector::take(const std::string& requestPath) {
    std::lock_guard lock(mutex_);
    for (auto it = armed_.begin(); it != armed_.end(); ++it) {
        if (!matches(it->path, requestPath)) continue;
        // Copied before the countdown because erase destroys the entry. With a count of 2, the
        // first call leaves 1 and the second removes it.
        Fault hit = it->fault;
        if (--it->fault.count <= 0) armed_.erase(it);
        return hit;
    }
    return std::nullopt;
}

nlohmann::json FaultInjector::toJson() const {
    std::lock_guard lock(mutex_);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& armed : armed_) {
        nlohmann::json entry = armed.fault.toJson();
        entry["path"] = armed.path;
        list.push_back(std::move(entry));
    }
    return list;
}

void FaultInjector::clear() {
    std::lock_guard lock(mutex_);
    armed_.clear();
}

bool FaultInjector::matches(const std::string& pattern, const std::string& requestPath) {
    if (!pattern.empty() && pattern.back() == '*') {
        const std::string_view prefix(pattern.data(), pattern.size() - 1);
        return requestPath.compare(0, prefix.size(), prefix) == 0;
    }
    return pattern == requestPath;
}

}  // namespace sandbox
