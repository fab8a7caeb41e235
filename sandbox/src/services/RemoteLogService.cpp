/*
 * Takes one log line per GET request, files it under "logs" with the sender's details from the
 * path, and answers a small fixed page.
 */
#include "services/RemoteLogService.h"

#include "http/Reply.h"

namespace sandbox {
namespace {

using Method = Router::Method;

void logLine(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    // Only the presence of the parameter is tested, so an empty "content" is still kept as a line.
    if (!req.has_param("content")) {
        replyError(res, 400, "invalid_request", "missing_content", "\"content\" is required.");
        return;
    }
    // The match numbers follow the groups of the route below. A missing X-Device-Id header is
    // stored as an empty text.
    context.submissions.append("logs", {{"os", req.matches[1].str()},
                                        {"deviceKind", req.matches[2].str()},
                                        {"app", req.matches[3].str()},
                                        {"content", req.get_param_value("content")},
                                        {"deviceId", req.get_header_value("X-Device-Id")}});
    replyHtml(res, "<!DOCTYPE html><html><body>OK</body></html>\n");
}

}  // namespace

void addRemoteLogService(Router& router, SandboxContext& context) {
    router.on(Method::Get, "/sporing/mobile/logger/([^/]+)/([^/]+)/([^/]+)/log\\.html",
              [&context](const auto& req, auto& res) { logLine(context, req, res); });
}

}  // namespace sandbox
