#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

using NameValueList = std::vector<std::pair<std::string, std::string>>;

// One request as the sandbox received it.
struct RecordedRequest {
    std::string method;
    std::string path;       // percent-decoded
    std::string rawQuery;   // as sent, without "?"
    NameValueList query;    // decoded query members, in order
    NameValueList headers;  // in order, names as sent
    std::string body;
    std::chrono::system_clock::time_point receivedAt;

    // The first header of that name (case-insensitive), or "".
    std::string header(std::string_view name) const;
    // The first query member of that name, or "".
    std::string queryValue(std::string_view name) const;
    // Every member of that name in a form-encoded body, in order.
    std::vector<std::string> formValues(std::string_view name) const;
    // Every member of a form-encoded body, in order.
    NameValueList formMembers() const;
    // The first form member of that name, or "".
    std::string formValue(std::string_view name) const;

    nlohmann::json toJson() const;
};

}  // namespace sandbox
