/*
 * Fills in an httplib response as JSON or HTML, setting status, body and content type together.
 * Errors are built as a JSON object and take the same path as other JSON replies.
 */
#include "http/Reply.h"

#include "http/JsonText.h"

namespace sandbox {

void replyJson(httplib::Response& res, const nlohmann::json& body, int status) {
    res.status = status;
    res.set_content(jsonText(body), "application/json; charset=utf-8");
}

void replyHtml(httplib::Response& res, const std::string& html, int status) {
    res.status = status;
    // Tells browsers and caches not to keep the page; replyJson sets no such header.
    res.set_header("Cache-Control", "no-store");
    res.set_content(html, "text/html; charset=utf-8");
}

void replyError(httplib::Response& res, int status, std::string_view error,
                std::string_view errorType, std::string_view message) {
    // The status goes out twice: as the HTTP code and, by name, in the body.
    replyJson(res,
              {{"error", error},
               {"error_type", errorType},
               {"status", statusName(status)},
               {"message", message}},
              status);
}

std::string statusName(int status) {
    switch (status) {
        case 400:
            return "bad_request";
        case 401:
            return "unauthorized";
        case 403:
            return "forbidden";
        case 404:
            return "not_found";
        case 405:
            return "method_not_allowed";
        case 409:
            return "conflict";
        case 413:
            return "payload_too_large";
        case 429:
            return "too_many_requests";
        case 500:
            return "internal_server_error";
        case 502:
            return "bad_gateway";
        case 503:
            return "service_unavailable";
        case 504:
            return "gateway_timeout";
        default:
            // Codes without a case of their own are named by range: 204 and 302 give "ok", 422
            // gives "error".
            return status < 400 ? "ok" : "error";
    }
}

}  // namespace sandbox
