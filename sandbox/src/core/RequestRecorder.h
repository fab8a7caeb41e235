#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "sandbox/RecordedRequest.h"

namespace sandbox {

// The requests the sandbox has received, oldest first, up to a bound.
class RequestRecorder {
  public:
    static constexpr std::size_t kLimit = 5000;

    void record(RecordedRequest request);
    std::vector<RecordedRequest> all() const;
    std::vector<RecordedRequest> forPath(const std::string& path) const;
    void reset();

  private:
    mutable std::mutex mutex_;
    std::deque<RecordedRequest> requests_;  // the oldest leaves in constant time
};

}  // namespace sandbox
