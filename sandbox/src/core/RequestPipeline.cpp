/*
 * Surrounds each handler with the steps its kind of request needs. A public request served through
 * serve is recorded first, so one that a fault answers or the password check refuses still leaves
 * a record. Then an armed fault may answer in the handler's place, the test environment check may
 * refuse, and only after both does the handler run and its answer get dressed. Control requests
 * skip these steps and need only a loopback peer. Faults, credential, clock and recorder come from
 * the shared context.
 */
#include "core/RequestPipeline.h"

#include <string_view>

#include "core/FaultResponse.h"
#include "http/FormCodec.h"
#include "http/LoopbackPeer.h"
#include "http/Reply.h"
#include "services/PageLook.h"
#include "services/TestEnvironmentGuard.h"

namespace sandbox {
namespace {

// Headers the HTTP library adds to describe the connection; the client never sent them.
constexpr const char* kRedacted = "%2A%2A%2A";

bool isConnectionPseudoHeader(std::string_view name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

// The body with the value of every form member named "password" replaced, so that the record
// never holds a user's password; every other byte stays as sent.
std::string withoutPasswords(const httplib::Request& req) {
    if (req.get_header_value("Content-Type").find("application/x-www-form-urlencoded") ==
        std::string::npos) {
        return req.body;
    }
    std::string body;
    std::string_view rest = req.body;
    // Copies the body item by item, split at '&', instead of parsing and encoding it again, which
    // could change its bytes. An empty body passes through once and stays empty.
    while (true) {
        const auto end = rest.find('&');
        const std::string_view item = rest.substr(0, end);
        const auto equals = item.find('=');
        // The name is compared as parseForm returns it, but the text up to '=' is copied as sent:
        // user=a&password=b keeps user=a&password= and loses only the b. An item without '=' has
        // no value to hide.
        const bool secret =
            equals != std::string_view::npos && parseForm(item).front().first == "password";
        body += secret ? std::string(item.substr(0, equals + 1)) + kRedacted : std::string(item);
        if (end == std::string_view::npos) break;
        body += '&';
        rest.remove_prefix(end + 1);
    }
    return body;
}

std::string rawQueryOf(const httplib::Request& req) {
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

}  // namespace

void RequestPipeline::record(const httplib::Request& req) {
    RecordedRequest recorded;
    recorded.method = req.method;
    recorded.path = req.path;
    recorded.rawQuery = rawQueryOf(req);
    recorded.query = parseForm(recorded.rawQuery);
    for (const auto& [name, value] : req.headers) {
        if (!isConnectionPseudoHeader(name)) recorded.headers.emplace_back(name, value);
    }
    recorded.body = withoutPasswords(req);
    // The sandbox's clock, so the recorded time follows a shifted offset.
    recorded.receivedAt = context_.clock.now();
    context_.requests.record(std::move(recorded));
}

void RequestPipeline::serve(const httplib::Request& req, httplib::Response& res,
                            const Handler& handler) {
    record(req);
    serveUnrecorded(req, res, handler);
}

void RequestPipeline::serveUnrecorded(const httplib::Request& req, httplib::Response& res,
                                      const Handler& handler) {
    if (const auto fault = context_.faults.take(req.path)) {
        // A false result means the request still needs its normal answer, so it goes on to the
        // check and the handler.
        if (answerWithFault(*fault, req, res, context_.stopping)) return;
    }
    if (!admitToTestEnvironment(context_.testCredential, req, res)) return;
    handler(req, res);
    dressHtmlAnswer(req, res);
}

void RequestPipeline::serveControl(const httplib::Request& req, httplib::Response& res,
                                   const Handler& handler) {
    if (!isLoopbackAddress(req.remote_addr)) {
        replyError(res, 403, "forbidden", "loopback_only",
                   "The control interface answers loopback peers only.");
        return;
    }
    handler(req, res);
}

}  // namespace sandbox
