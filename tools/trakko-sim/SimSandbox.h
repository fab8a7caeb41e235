#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {
class CarrierSandbox;
struct Fault;
}  // namespace sandbox

namespace sim {

// The carrier sandbox started in this process for --sandbox: its build settings, the
// requests it received since the last look, and faults armed by the script.
class SimSandbox {
public:
    // Starts serving on a free port of 127.0.0.1; throws std::runtime_error when it cannot.
    SimSandbox();
    ~SimSandbox();
    SimSandbox(const SimSandbox&) = delete;
    SimSandbox& operator=(const SimSandbox&) = delete;

    // The build settings that point the client here ("clients" and the other members of the
    // sandbox's settings line included).
    const nlohmann::json& settings() const;

    // The requests received since the previous call, oldest first: "method", "path" and,
    // when the request had one, "query" (decoded members; a later one of the same name wins).
    nlohmann::json takeRequests();

    void addFault(const std::string& path, const sandbox::Fault& fault);
    void clearFaults();
    sandbox::CarrierSandbox& carrier() { return *sandbox_; }

private:
    std::unique_ptr<sandbox::CarrierSandbox> sandbox_;
    std::size_t reported_ = 0;
};

}  // namespace sim
