#pragma once

#include <nlohmann/json.hpp>

namespace sandbox {
struct RecordedRequest;
}

namespace sim {

// One request the sandbox received, as the dump lists it: "method", "path", "rawQuery" (as
// sent), "query" (decoded members, when it had a query), "headers" (name → value) and "body"
// (decoded form members, JSON, else the text; null when empty). The values of passwords,
// client secrets, tokens and the "Authorization" and "Cookie" headers read "***".
nlohmann::json describeRequest(const sandbox::RecordedRequest& request);

// Whether a member or header of that name carries a secret.
bool isSecretName(const std::string& name);

}  // namespace sim
