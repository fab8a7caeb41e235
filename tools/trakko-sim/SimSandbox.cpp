#include "SimSandbox.h"

#include "sandbox/CarrierSandbox.h"

namespace sim {
namespace {

nlohmann::json describe(const sandbox::RecordedRequest& request) {
    nlohmann::json entry = {{"method", request.method}, {"path", request.path}};
    if (!request.query.empty()) {
        nlohmann::json query = nlohmann::json::object();
        for (const auto& [name, value] : request.query) query[name] = value;
        entry["query"] = std::move(query);
    }
    return entry;
}

}  // namespace

SimSandbox::SimSandbox() : sandbox_(std::make_unique<sandbox::CarrierSandbox>()) {}

SimSandbox::~SimSandbox() = default;

const nlohmann::json& SimSandbox::settings() const { return sandbox_->settings(); }

nlohmann::json SimSandbox::takeRequests() {
    const auto requests = sandbox_->requests();
    nlohmann::json result = nlohmann::json::array();
    for (std::size_t i = reported_; i < requests.size(); ++i) result.push_back(describe(requests[i]));
    reported_ = requests.size();
    return result;
}

void SimSandbox::addFault(const std::string& path, const sandbox::Fault& fault) { sandbox_->addFault(path, fault); }

}  // namespace sim
