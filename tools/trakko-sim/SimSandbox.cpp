/*
 * Wraps the in-process carrier sandbox and remembers how many of its requests have been reported.
 */
#include "SimSandbox.h"

#include "RequestDescription.h"
#include "sandbox/CarrierSandbox.h"

namespace sim {

SimSandbox::SimSandbox() : sandbox_(std::make_unique<sandbox::CarrierSandbox>()) {}

SimSandbox::~SimSandbox() = default;

const nlohmann::json& SimSandbox::settings() const { return sandbox_->settings(); }

nlohmann::json SimSandbox::takeRequests() {
    const auto requests = sandbox_->requests();
    nlohmann::json result = nlohmann::json::array();
    // With 5 requests logged and 3 reported, indexes 3 and 4 are returned. The loop and the new
    // mark use one copied list, so a request arriving meanwhile waits for the next call.
    for (std::size_t i = reported_; i < requests.size(); ++i) result.push_back(describeRequest(requests[i]));
    reported_ = requests.size();
    return result;
}

void SimSandbox::addFault(const std::string& path, const sandbox::Fault& fault) { sandbox_->addFault(path, fault); }

void SimSandbox::clearFaults() { sandbox_->clearFaults(); }

}  // namespace sim
