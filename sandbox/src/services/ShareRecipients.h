#pragma once

#include <string>
#include <vector>

#include "state/UserDirectory.h"

namespace sandbox {

// Who a share goes to: the known users among the phone numbers and e-mail addresses given.
struct ShareRecipients {
    std::vector<UserProfile> knownUsers;
    bool anyPhone = false;
    bool anyEmail = false;

    static ShareRecipients find(const UserDirectory& users, const std::vector<std::string>& phones,
                                const std::vector<std::string>& emails);

    bool empty() const { return !anyPhone && !anyEmail; }
    // How the share reaches them: `appMethod` ("push" for the check, "id" for the send) when
    // one is a user of the app, else "sms" for a phone number, else "email"; "" for nobody.
    std::string method(const std::string& appMethod) const;
};

}  // namespace sandbox
