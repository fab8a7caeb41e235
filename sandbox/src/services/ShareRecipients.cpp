/*
 * Sorts the phone numbers and e-mail addresses of a share into known users and two flags that
 * remember which kinds were given. Blank entries count as not given, and the flags are set even
 * when no user matches, so a share to strangers is not empty.
 */
#include "services/ShareRecipients.h"

#include <algorithm>

namespace sandbox {
namespace {

// Users are compared by username, so someone given by both phone and e-mail is listed once and
// notified once per device.
void addOnce(std::vector<UserProfile>& users, const UserProfile& user) {
    const bool present = std::any_of(users.begin(), users.end(), [&](const UserProfile& known) {
        return known.username == user.username;
    });
    if (!present) users.push_back(user);
}

}  // namespace

ShareRecipients ShareRecipients::find(const UserDirectory& users,
                                      const std::vector<std::string>& phones,
                                      const std::vector<std::string>& emails) {
    ShareRecipients recipients;
    for (const auto& phone : phones) {
        if (phone.empty()) continue;
        recipients.anyPhone = true;
        if (const auto user = users.findByPhone(phone)) addOnce(recipients.knownUsers, *user);
    }
    for (const auto& email : emails) {
        if (email.empty()) continue;
        recipients.anyEmail = true;
        if (const auto user = users.findByEmail(email)) addOnce(recipients.knownUsers, *user);
    }
    return recipients;
}

std::string ShareRecipients::method(const std::string& appMethod) const {
    // Known users win over the flags: an unknown phone with a known e-mail gives `appMethod`,
    // while an unknown phone with an unknown e-mail gives "sms".
    if (!knownUsers.empty()) return appMethod;
    if (anyPhone) return "sms";
    if (anyEmail) return "email";
    return "";
}

}  // namespace sandbox
