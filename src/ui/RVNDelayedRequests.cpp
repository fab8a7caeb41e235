/*
 * Keeps a queue task id under each name from posting until the task runs or is cancelled.
 */
#include "ui/RVNDelayedRequests.h"

RVNDelayedRequests::~RVNDelayedRequests() {
    for (const auto& [name, id] : pending_) queue_.cancel(id);
}

void RVNDelayedRequests::perform(const std::string& name, double delay, std::function<void()> task) {
    auto entry = pending_.emplace(name, 0);
    entry->second = queue_.postAfter(delay, [this, entry, task = std::move(task)] {
        // Erased before the task runs, so the task can post or cancel under its own name.
        pending_.erase(entry);
        task();
    });
}

void RVNDelayedRequests::cancel(const std::string& name) {
    const auto [first, last] = pending_.equal_range(name);
    for (auto it = first; it != last; ++it) queue_.cancel(it->second);
    pending_.erase(first, last);
}
