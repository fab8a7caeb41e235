#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

// What the identity service knows of a user, apart from the password.
struct UserProfile {
    std::string username;
    std::string firstName;
    std::string lastName;
    std::optional<std::string> email;
    std::string phone;            // international form, "+4791234567"
    std::string country;          // "NO", "DK" or "SE"
    std::string locationUserKey;  // names the user's geofence list without a login

    std::string name() const { return firstName + " " + lastName; }
    // The first three characters of the phone number ("+47").
    std::string phoneCode() const { return phone.substr(0, 3); }
    // {"username", "name", "email", "phone", "phoneCode", "country"}, as the pages see it.
    nlohmann::json pageJson() const;
    // The identity service's profile answer.
    nlohmann::json profileJson() const;
};

// A user as the seed names it, with the password in the clear.
struct SeedUser {
    UserProfile profile;
    std::string password;
};

}  // namespace sandbox
