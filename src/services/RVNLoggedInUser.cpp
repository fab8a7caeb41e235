/*
 * Merges the identity service's profile into one user record per environment, and runs the
 * caller's success only after the merge.
 */
#include "services/RVNLoggedInUser.h"

#include "auth/RVNOAuthClient.h"
#include "platform/Environment.h"

namespace {

std::optional<std::string> textMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A key that is present replaces the name, and a value that is not text, such as null, makes it
// empty; an absent key keeps the old name. Either way the field holds a value afterwards, even
// following resetSharedUser.
void fillName(std::optional<std::string>& field, const nlohmann::json& profile, const char* key) {
    if (profile.contains(key)) field = textMember(profile, key);
    if (!field) field = std::string();
}

}  // namespace

RVNLoggedInUser& RVNLoggedInUser::sharedUser() {
    return platform::Environment::current().shared<RVNLoggedInUser>([] { return std::make_unique<RVNLoggedInUser>(); });
}

void RVNLoggedInUser::updateUserFromServerWithAuthorizationHeader(const std::string& authorizationHeader, std::function<void()> success) {
    RVNOAuthClient::sharedClient().startGettingProfileWithAuthorizationHeader(
        authorizationHeader, [success = std::move(success)](const nlohmann::json& profile) {
            // The answer goes to the record that is shared when it arrives, not to the object the
            // request was started on.
            RVNLoggedInUser::sharedUser().updateFromProfile(profile);
            if (success) success();
        });
}

void RVNLoggedInUser::updateFromProfile(const nlohmann::json& profile) {
    if (!profile.is_object()) return;
    if (const auto found = profile.find("email"); found != profile.end() && found->is_object()) {
        if (auto address = textMember(*found, "emailAddress")) email = std::move(address);
    }
    if (auto number = textMember(profile, "phone")) {
        phone = *number;
        // A number shorter than three characters is taken whole, and an empty one gives empty text
        // without throwing.
        countryPhoneCode = number->substr(0, 3);
    }
    fillName(firstName, profile, "firstName");
    fillName(lastName, profile, "lastName");
}

void RVNLoggedInUser::resetSharedUser() {
    firstName.reset();
    lastName.reset();
    email.reset();
    phone.reset();
}
