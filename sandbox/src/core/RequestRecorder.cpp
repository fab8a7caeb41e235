/*
 * Keeps a bounded history of requests in memory. Every method takes the same mutex and the readers
 * return copies, so a caller can go through a result while other threads record.
 */
#include "core/RequestRecorder.h"

namespace sandbox {

void RequestRecorder::record(RecordedRequest request) {
    std::lock_guard lock(mutex_);
    // Dropping before adding keeps the bound: with 5000 held, the next request pushes out the
    // oldest.
    if (requests_.size() >= kLimit) requests_.pop_front();
    requests_.push_back(std::move(request));
}

std::vector<RecordedRequest> RequestRecorder::all() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

std::vector<RecordedRequest> RequestRecorder::forPath(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> matching;
    for (const auto& request : requests_) {
        if (request.path == path) matching.push_back(request);
    }
    return matching;
}

void RequestRecorder::reset() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

}  // namespace sandbox
