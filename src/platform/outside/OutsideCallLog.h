#pragma once

#include <string>
#include <vector>

namespace platform {

// The calls the headless outside packages were told, in order, one line each
// ("analytics.dispatchInterval 20"). Shared by the packages of one environment, so that the
// order across packages shows.
class OutsideCallLog {
public:
    void record(std::string line) { calls_.push_back(std::move(line)); }
    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace platform
