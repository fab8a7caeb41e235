#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox/Fault.h"

namespace sandbox {

// Faults armed per path; each hits the next `count` requests that match its path.
class FaultInjector {
  public:
    void arm(const std::string& path, const Fault& fault);
    // The first armed fault that matches, counted down by one.
    std::optional<Fault> take(const std::string& requestPath);
    nlohmann::json toJson() const;
    void clear();

    // "/a/b" matches itself only; "/a/*" matches every path that starts with "/a/".
    static bool matches(const std::string& pattern, const std::string& requestPath);

  private:
    struct Armed {
        std::string path;
        Fault fault;
    };
    mutable std::mutex mutex_;
    std::vector<Armed> armed_;
};

}  // namespace sandbox
