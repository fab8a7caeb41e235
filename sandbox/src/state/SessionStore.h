#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/SandboxClock.h"

namespace sandbox {

// The identity service's web sessions ("_ravnorid_session") and the one-time addresses that
// start one.
class SessionStore {
  public:
    void reset();

    std::string open(const std::string& username);
    std::optional<std::string> userOf(const std::string& sessionId) const;
    void close(const std::string& sessionId);

    std::string issueStart(const std::string& username, TimePoint expiresAt);
    // The user of a start token, which is used up by this call.
    std::optional<std::string> redeemStart(const std::string& token, TimePoint now);

  private:
    struct Start {
        std::string username;
        TimePoint expiresAt;
    };
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::string> sessions_;
    std::unordered_map<std::string, Start> starts_;
};

}  // namespace sandbox
