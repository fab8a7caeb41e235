/*
 * Writes a user's profile as JSON in two shapes, which differ in how they show the name and the
 * email.
 */
#include "model/User.h"

namespace sandbox {

// The "email" key is always present and is null for a user without one.
nlohmann::json UserProfile::pageJson() const {
    return {{"username", username},
            {"name", name()},
            {"email", email ? nlohmann::json(*email) : nlohmann::json(nullptr)},
            {"phone", phone},
            {"phoneCode", phoneCode()},
            {"country", country}};
}

nlohmann::json UserProfile::profileJson() const {
    nlohmann::json json = {{"username", username}, {"firstName", firstName}, {"lastName", lastName},
                           {"name", name()},       {"phone", phone},         {"country", country}};
    // Here a missing email leaves the key out altogether, and a present one is always reported as
    // verified.
    if (email) json["email"] = {{"emailAddress", *email}, {"verified", true}};
    return json;
}

}  // namespace sandbox
