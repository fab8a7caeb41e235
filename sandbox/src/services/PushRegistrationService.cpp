/*
 * Lets a signed-in user register and unregister devices for push messages. Both handlers settle
 * the user from the Bearer token before they read the form, and work only on that user's behalf.
 * The device list in the context is the shared state: what is registered here is what
 * registeredFor later returns.
 */
#include "services/PushRegistrationService.h"

#include <algorithm>

#include "http/FormCodec.h"
#include "http/Reply.h"
#include "http/RequestHeaders.h"
#include "services/BearerAuthorization.h"

namespace sandbox {
namespace {

using Method = Router::Method;

constexpr const char* kBase = "/sporing/api/receive/push/";

// "true"/"false" (or "1"/"0") as a flag; none for anything else.
std::optional<bool> flagOf(const std::string& text) {
    // The comparison is exact: "TRUE" or an empty text gives none, which registerDevice answers
    // with a 400 instead of assuming a default.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

void registerDevice(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto user = requireBearerUser(context, req, res);
    // requireBearerUser is handed the response, so nothing is added to it here.
    if (!user) return;
    const NameValueList form = formFields(req);
    const std::string deviceId = valueOf(form, "deviceId");
    const auto push = flagOf(valueOf(form, "push"));
    const auto geo = flagOf(valueOf(form, "geo"));
    if (deviceId.empty() || !push || !geo) {
        replyError(res, 400, "invalid_request", "invalid_registration",
                   "\"deviceId\" is required; \"push\" is true or false, \"geo\" 1 or 0.");
        return;
    }
    // The owner is the token's user, not a form field. Language, app type and device type are
    // stored as they came, without a check.
    context.devices.registerDevice({deviceId, user->username, *push, *geo,
                                    valueOf(form, "language"), valueOf(form, "appType"),
                                    valueOf(form, "deviceType"), true});
    replyJson(res, {{"success", true}, {"deviceId", deviceId}});
}

void unregisterDevice(SandboxContext& context, const httplib::Request& req,
                      httplib::Response& res) {
    const auto user = requireBearerUser(context, req, res);
    if (!user) return;
    const std::string deviceId = valueOf(formFields(req), "deviceId");
    // unregisterDevice takes only an identifier and knows no user, so ownership has to be settled
    // here first.
    const auto owned = context.devices.registeredFor(user->username);
    const bool known = std::any_of(owned.begin(), owned.end(),
                                   [&](const auto& device) { return device.deviceId == deviceId; });
    // The removal is tried only for an owned device. Another user's device gets the same 404 as an
    // unknown one, and so does a removal that fails.
    if (!known || !context.devices.unregisterDevice(deviceId)) {
        replyError(res, 404, "not_found", "unknown_device",
                   "No device of this user is registered under that \"deviceId\".");
        return;
    }
    replyJson(res, {{"success", true}, {"deviceId", deviceId}});
}

}  // namespace

void addPushRegistrationService(Router& router, SandboxContext& context) {
    // The path is a pattern, hence the escaped dot.
    router.on(Method::Post, std::string(kBase) + "register\\.json",
              [&context](const auto& req, auto& res) { registerDevice(context, req, res); });
    router.on(Method::Post, std::string(kBase) + "unregister\\.json",
              [&context](const auto& req, auto& res) { unregisterDevice(context, req, res); });
}

}  // namespace sandbox
