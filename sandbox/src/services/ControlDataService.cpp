/*
 * Lets a test look at and change the stored devices, users, parcels, submissions and refresh
 * tokens over HTTP. Each route's lambda hands the request to a store in the shared SandboxContext
 * and writes the outcome as JSON. Handlers that read a body check its shape before they touch a
 * store, so a malformed body gets a 400 and changes nothing, while an id that the store doesn't
 * know gets a 404.
 */
#include "services/ControlDataService.h"

#include "http/JsonText.h"
#include "http/Reply.h"

namespace sandbox {
namespace {

using Method = Router::Method;

// The payload's shape is checked before the device is looked up, so a bad body sent to an unknown
// device yields 400, not 404. Beyond being an object, the payload's content isn't examined.
void sendPush(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const nlohmann::json payload = parseJson(req.body);
    if (!payload.is_object()) {
        replyError(res, 400, "invalid_request", "invalid_push", "A push payload is a JSON object.");
        return;
    }
    if (!context.devices.enqueue(req.matches[1], payload)) {
        replyError(res, 404, "not_found", "unknown_device",
                   "No device is registered under that id.");
        return;
    }
    replyJson(res, {{"queued", true}});
}

void takePushes(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto messages = context.devices.take(req.matches[1]);
    // No value means an unknown device, while a registered device with nothing queued gives an
    // empty list and a normal reply.
    if (!messages) {
        replyError(res, 404, "not_found", "unknown_device", "That device never registered.");
        return;
    }
    replyJson(res, {{"deviceId", req.matches[1].str()}, {"messages", *messages}});
}

void listUsers(SandboxContext& context, httplib::Response& res) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& user : context.users.all()) {
        nlohmann::json entry = user.pageJson();
        // Added on top of the user's page JSON because this key opens the geofence list without a
        // login.
        entry["locationUserKey"] = user.locationUserKey;
        list.push_back(std::move(entry));
    }
    replyJson(res, {{"users", std::move(list)}});
}

void listParcels(SandboxContext& context, httplib::Response& res) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& parcel : context.parcels.all()) {
        nlohmann::json entry = parcel.pageJson();
        entry["owner"] = parcel.owner;
        entry["userKey"] = parcel.userKey;
        list.push_back(std::move(entry));
    }
    replyJson(res, {{"parcels", std::move(list)}});
}

// Changes a parcel's status and replies with the parcel as it stands afterwards.
void setParcelStatus(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const nlohmann::json body = parseJson(req.body);
    // The tests run in this order because indexing a const JSON object by an absent key is
    // undefined. A missing, non-string or unrecognised status ends up as nullopt and shares one
    // 400 reply.
    const auto status = body.is_object() && body.contains("status") && body["status"].is_string()
                            ? statusNamed(body["status"].get<std::string>())
                            : std::nullopt;
    if (!status) {
        replyError(res, 400, "invalid_request", "invalid_status",
                   "\"status\" is in_transit, ready_for_pickup, delivered or notified.");
        return;
    }
    if (!context.parcels.setStatus(req.matches[1], *status)) {
        replyError(res, 404, "not_found", "unknown_parcel", "No parcel has that tracking number.");
        return;
    }
    // Dereferencing the lookup relies on setStatus having just found the same tracking number.
    replyJson(res, context.parcels.find(req.matches[1])->pageJson());
}

void revoke(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const nlohmann::json body = parseJson(req.body);
    if (!body.is_object() || !body.contains("username") || !body["username"].is_string()) {
        replyError(res, 400, "invalid_request", "invalid_revocation", "Name the \"username\".");
        return;
    }
    // The username isn't looked up among the users first; whatever revokeRefreshTokens returns
    // goes into the reply.
    replyJson(res, {{"revoked", context.tokens.revokeRefreshTokens(body["username"])}});
}

}  // namespace

// The lambdas hold the context by reference, so it must outlive the router. In the patterns,
// ([^/]+) captures one path segment, which the handlers read as req.matches[1].
void addControlDataService(Router& router, SandboxContext& context) {
    router.onControl(Method::Get, "/_sandbox/devices", [&context](const auto&, auto& res) {
        replyJson(res, {{"devices", context.devices.toJson()}});
    });
    router.onControl(Method::Post, "/_sandbox/push/([^/]+)",
                     [&context](const auto& req, auto& res) { sendPush(context, req, res); });
    router.onControl(Method::Get, "/_sandbox/push/([^/]+)",
                     [&context](const auto& req, auto& res) { takePushes(context, req, res); });
    router.onControl(Method::Get, "/_sandbox/users",
                     [&context](const auto&, auto& res) { listUsers(context, res); });
    router.onControl(Method::Get, "/_sandbox/parcels",
                     [&context](const auto&, auto& res) { listParcels(context, res); });
    router.onControl(
        Method::Post, "/_sandbox/parcels/([^/]+)",
        [&context](const auto& req, auto& res) { setParcelStatus(context, req, res); });
    // The alternation limits the store names a caller can ask for; "feedback" is the one the
    // feedback service appends to.
    router.onControl(Method::Get, "/_sandbox/submissions/(feedback|logs|shares)",
                     [&context](const auto& req, auto& res) {
                         replyJson(res, {{"entries", context.submissions.list(req.matches[1])}});
                     });
    router.onControl(Method::Post, "/_sandbox/revoke",
                     [&context](const auto& req, auto& res) { revoke(context, req, res); });
}

}  // namespace sandbox
