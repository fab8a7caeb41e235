/*
 * Accepts the feedback forms of two brands as GET requests and appends them to one shared
 * submission list, each entry tagged with its brand.
 */
#include "services/FeedbackService.h"

#include "http/Reply.h"

namespace sandbox {
namespace {

using Method = Router::Method;

void submit(SandboxContext& context, const std::string& brand, const httplib::Request& req,
            httplib::Response& res) {
    // An absent parameter reads as an empty string, so this one test catches both a missing and an
    // empty comment. The other fields are optional and are stored as empty strings.
    if (req.get_param_value("comment").empty()) {
        replyError(res, 400, "invalid_request", "missing_comment", "\"comment\" is required.");
        return;
    }
    context.submissions.append("feedback", {{"brand", brand},
                                            {"name", req.get_param_value("name")},
                                            {"email", req.get_param_value("email")},
                                            {"mobile", req.get_param_value("mobile")},
                                            {"comment", req.get_param_value("comment")},
                                            {"timestamp", req.get_param_value("timestamp")}});
    replyJson(res, {{"success", true}});
}

}  // namespace

// The brand comes from the route, not from a parameter the caller sends.
void addFeedbackService(Router& router, SandboxContext& context) {
    router.on(Method::Get, "/ravnor/trakkoappFeedback",
              [&context](const auto& req, auto& res) { submit(context, "ravnor", req, res); });
    router.on(Method::Get, "/vesko/trackingappFeedback",
              [&context](const auto& req, auto& res) { submit(context, "vesko", req, res); });
}

}  // namespace sandbox
