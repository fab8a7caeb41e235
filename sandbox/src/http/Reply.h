#pragma once

#include <string>
#include <string_view>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace sandbox {

void replyJson(httplib::Response& res, const nlohmann::json& body, int status = 200);
void replyHtml(httplib::Response& res, const std::string& html, int status = 200);
// {"error", "error_type", "status" (the status code's name), "message"}.
void replyError(httplib::Response& res, int status, std::string_view error,
                std::string_view errorType, std::string_view message);
// The lower-case name of a status code ("unauthorized" for 401).
std::string statusName(int status);

}  // namespace sandbox
