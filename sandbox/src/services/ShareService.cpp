/*
 * Answers how a share would reach its recipients and carries the share out. Both handlers demand a
 * bearer user first, then build the recipients from the repeated form fields "phoneNumber" and
 * "email". The check only reports; the send also records the share among the submissions and
 * queues a push payload for the known users' devices. Recipients who are not known users are
 * recorded, but nothing is queued for them.
 */
#include "services/ShareService.h"

#include "http/FormCodec.h"
#include "http/Reply.h"
#include "http/RequestHeaders.h"
#include "sandbox/PushPayload.h"
#include "services/BearerAuthorization.h"
#include "services/ShareRecipients.h"

namespace sandbox {
namespace {

using Method = Router::Method;

ShareRecipients recipientsOf(SandboxContext& context, const NameValueList& form) {
    return ShareRecipients::find(context.users, listOf(form, "phoneNumber"), listOf(form, "email"));
}

void check(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    if (!requireBearerUser(context, req, res)) return;
    const ShareRecipients recipients = recipientsOf(context, formFields(req));
    const std::string method = recipients.method("push");
    // With no recipient the method is the empty string, which goes out as JSON null, so the app
    // sees "no method" rather than a blank one.
    replyJson(res, {{"found", !recipients.knownUsers.empty()},
                    {"method", method.empty() ? nlohmann::json(nullptr) : nlohmann::json(method)}});
}

// One payload serves every recipient. The result of enqueue is ignored: a device unregistered
// between the lookup and the call is simply skipped.
void notifyRecipients(SandboxContext& context, const UserProfile& sender,
                      const ShareRecipients& recipients, const std::string& packageId) {
    const nlohmann::json payload = parcelPushPayload(
        packageId, "receive", sender.name() + " har delt sporingen av en sending med deg");
    for (const auto& user : recipients.knownUsers) {
        for (const auto& device : context.devices.registeredFor(user.username)) {
            context.devices.enqueue(device.deviceId, payload);
        }
    }
}

void send(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto sender = requireBearerUser(context, req, res);
    // Nothing is written to `res` here, so this relies on requireBearerUser having answered the
    // request itself.
    if (!sender) return;
    const NameValueList form = formFields(req);
    const ShareRecipients recipients = recipientsOf(context, form);
    const std::string packageId = valueOf(form, "packageId");
    // `empty` asks whether a number or address was given, not whether it belongs to a user, so a
    // share to unknown recipients passes and one with blank entries alone gets the 400.
    if (recipients.empty() || packageId.empty()) {
        replyJson(res,
                  {{"success", false}, {"error", "A share needs \"packageId\" and a recipient."}},
                  400);
        return;
    }
    const std::string method = recipients.method("id");
    nlohmann::json usernames = nlohmann::json::array();
    for (const auto& user : recipients.knownUsers) usernames.push_back(user.username);
    // The record keeps the numbers and addresses from the form next to the usernames they resolved
    // to, so entries without a user stay visible.
    context.submissions.append("shares", {{"from", sender->username},
                                          {"packageId", packageId},
                                          {"phoneNumbers", listOf(form, "phoneNumber")},
                                          {"emails", listOf(form, "email")},
                                          {"text", valueOf(form, "text")},
                                          {"method", method},
                                          {"recipients", usernames}});
    notifyRecipients(context, *sender, recipients, packageId);
    replyJson(res, {{"success", true}, {"method", method}});
}

}  // namespace

void addShareService(Router& router, SandboxContext& context) {
    router.on(Method::Post, "/api/receive/share/check/v1\\.json",
              [&context](const auto& req, auto& res) { check(context, req, res); });
    router.on(Method::Post, "/sporing/api/receive/share/send/v1\\.json",
              [&context](const auto& req, auto& res) { send(context, req, res); });
}

}  // namespace sandbox
