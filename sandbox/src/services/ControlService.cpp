/*
 * Gives tests control over the sandbox itself: they can read its settings, reset it, inspect
 * recorded requests, arm faults and shift the clock. Routes act on the shared SandboxContext, and
 * the ones that change faults or the clock reply with the resulting state, so no second request is
 * needed to confirm it. Bodies are validated completely before anything is stored. A catch-all for
 * the control prefix is registered separately, since it has to come after the specific routes.
 */
#include "services/ControlService.h"

#include "http/JsonText.h"
#include "http/Reply.h"

namespace sandbox {
namespace {

using Method = Router::Method;

void listRequests(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    // The presence of the parameter decides, not its content: "?path=" filters by an empty path
    // and does not list everything.
    const auto requests = req.has_param("path")
                              ? context.requests.forPath(req.get_param_value("path"))
                              : context.requests.all();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& request : requests) list.push_back(request.toJson());
    replyJson(res, {{"requests", std::move(list)}});
}

void armFault(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const nlohmann::json body = parseJson(req.body);
    // For a body that isn't an object the iterator is just a placeholder. The is_object test comes
    // first in the condition below, so it is never dereferenced in that case.
    const auto path = body.is_object() ? body.find("path") : body.end();
    // The emptiness test must precede front(), which is undefined on an empty string.
    if (!body.is_object() || path == body.end() || !path->is_string() ||
        path->get<std::string>().empty() || path->get<std::string>().front() != '/') {
        replyError(res, 400, "invalid_request", "invalid_fault",
                   "A fault needs a \"path\" from \"/\".");
        return;
    }
    std::string problem;
    // On failure fromJson returns nothing and leaves its explanation in "problem", which becomes
    // the error text of the reply.
    const auto fault = Fault::fromJson(body, problem);
    if (!fault) {
        replyError(res, 400, "invalid_request", "invalid_fault", problem);
        return;
    }
    context.faults.arm(*path, *fault);
    replyJson(res, {{"faults", context.faults.toJson()}});
}

// Shared by the GET and POST clock routes so that both answer in the same shape. "now" comes from
// the sandbox clock, the same one that token checks use.
nlohmann::json clockJson(const SandboxContext& context) {
    return {{"offsetSeconds", context.clock.offset().count()},
            {"tokenLifetimeSeconds", context.clock.tokenLifetime().count()},
            {"now", isoTime(context.clock.now())}};
}

// Both fields are optional, and one left out keeps its current value: {"offsetSeconds": 3600}
// leaves the token lifetime alone, and {} merely reports the clock.
void setClock(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const nlohmann::json body = parseJson(req.body);
    const auto offset = body.is_object() ? body.find("offsetSeconds") : body.end();
    const auto lifetime = body.is_object() ? body.find("tokenLifetimeSeconds") : body.end();
    // Both fields are checked before either is applied, so a bad lifetime can't leave a new offset
    // behind. Fractions such as 1.5 are refused, but negative whole numbers pass.
    if (!body.is_object() || (offset != body.end() && !offset->is_number_integer()) ||
        (lifetime != body.end() && !lifetime->is_number_integer())) {
        replyError(res, 400, "invalid_request", "invalid_clock",
                   "\"offsetSeconds\" and \"tokenLifetimeSeconds\" are whole seconds.");
        return;
    }
    if (offset != body.end())
        context.clock.setOffset(std::chrono::seconds(offset->get<long long>()));
    if (lifetime != body.end()) {
        context.clock.setTokenLifetime(std::chrono::seconds(lifetime->get<long long>()));
    }
    replyJson(res, clockJson(context));
}

}  // namespace

void addControlService(Router& router, SandboxContext& context) {
    router.onControl(Method::Get, "/_sandbox/settings",
                     [&context](const auto&, auto& res) { replyJson(res, context.settings()); });
    router.onControl(Method::Post, "/_sandbox/reset", [&context](const auto&, auto& res) {
        context.reset();
        replyJson(res, {{"reset", true}});
    });
    router.onControl(Method::Get, "/_sandbox/requests",
                     [&context](const auto& req, auto& res) { listRequests(context, req, res); });
    router.onControl(Method::Delete, "/_sandbox/requests", [&context](const auto&, auto& res) {
        context.requests.reset();
        replyJson(res, {{"requests", nlohmann::json::array()}});
    });
    router.onControl(Method::Get, "/_sandbox/faults", [&context](const auto&, auto& res) {
        replyJson(res, {{"faults", context.faults.toJson()}});
    });
    router.onControl(Method::Post, "/_sandbox/faults",
                     [&context](const auto& req, auto& res) { armFault(context, req, res); });
    router.onControl(Method::Delete, "/_sandbox/faults", [&context](const auto&, auto& res) {
        context.faults.clear();
        replyJson(res, {{"faults", nlohmann::json::array()}});
    });
    router.onControl(Method::Get, "/_sandbox/clock",
                     [&context](const auto&, auto& res) { replyJson(res, clockJson(context)); });
    router.onControl(Method::Post, "/_sandbox/clock",
                     [&context](const auto& req, auto& res) { setClock(context, req, res); });
}

// The pattern takes in /_sandbox itself and everything below it, including real routes such as
// /_sandbox/clock, but not a longer name such as /_sandboxes. Only the four methods listed get
// this reply.
void addControlFallback(Router& router) {
    for (const auto method : {Method::Get, Method::Post, Method::Put, Method::Delete}) {
        router.onControl(method, "/_sandbox(/.*)?", [](const auto&, auto& res) {
            replyError(res, 404, "not_found", "unknown_control_path",
                       "See sandbox/README.md for the control interface.");
        });
    }
}

}  // namespace sandbox
