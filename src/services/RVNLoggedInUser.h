#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The logged-in user's name, e-mail address and phone number, filled from the identity
// service's profile; kept in memory only, one shared record per environment.
class RVNLoggedInUser {
public:
    static RVNLoggedInUser& sharedUser();

    // Fetches the profile with the header and fills the record, then calls success; a failed
    // profile request calls nothing.
    void updateUserFromServerWithAuthorizationHeader(const std::string& authorizationHeader, std::function<void()> success);
    // Fills the record from a profile object; absent members leave their fields as they are.
    void updateFromProfile(const nlohmann::json& profile);
    // Clears name, e-mail and phone; the country code stays.
    void resetSharedUser();

    std::optional<std::string> firstName = std::string();
    std::optional<std::string> lastName = std::string();
    std::optional<std::string> email;
    std::optional<std::string> phone;
    // The first three characters of the phone number ("+47").
    std::optional<std::string> countryPhoneCode;
};
