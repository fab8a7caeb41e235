#pragma once

#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

// What clients submitted, per channel ("feedback", "logs", "shares"), oldest first.
class SubmissionLog {
  public:
    static constexpr std::size_t kLimit = 2000;

    void append(const std::string& channel, nlohmann::json entry);
    // The channel's entries as a JSON list (empty for a channel nothing arrived on).
    nlohmann::json list(const std::string& channel) const;
    void reset();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::json> channels_;
};

}  // namespace sandbox
