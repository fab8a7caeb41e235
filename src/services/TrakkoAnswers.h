#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "notifications/GeofencingPackage.h"
#include "sharing/RVNShareType.h"

// What the tracking client takes from the tracking service's answers.
namespace TrakkoAnswers {

// The analytics sharing actions a share send answer names.
inline constexpr const char* sharingSMSAction = "SHARING_SMS_ACTION";
inline constexpr const char* sharingEmailAction = "SHARING_EMAIL_ACTION";
inline constexpr const char* sharingAppAction = "SHARING_APP_ACTION";

// A member read as a flag: true for the boolean true or a number other than 0.
bool flag(const nlohmann::json& object, const char* key);

// "sms", "email" and "push" name their share types; anything else, null or nothing is none.
RVNShareType shareType(const nlohmann::json& method);

struct ShareCheck {
    bool found = false;
    RVNShareType shareType = RVNShareTypeNone;
};
// The body of a share check answer; a body that is not a JSON object is not found.
ShareCheck shareCheck(std::string_view body);

// The analytics sharing action for a share send answer's "method", if it names one.
std::optional<std::string> sharingAction(const nlohmann::json& answer);

// The packages of a geofence list: none unless the value is a list of objects; objects that
// make no package are left out.
std::optional<std::vector<GeofencingPackage>> geofencingPackages(const nlohmann::json& value);

// The message of a validity answer that says the reminder is valid.
std::optional<std::string> validReminderMessage(const nlohmann::json& value);

}  // namespace TrakkoAnswers
