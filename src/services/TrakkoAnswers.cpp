/*
 * Decodes the tracking service's JSON answers into flags, share types, packages and messages. Each
 * reader checks a value's shape before it reads it, so an unexpected answer gives false, none or
 * no value instead of a JSON type exception. flag is the shared base for the "found" and "valid"
 * members.
 */
#include "services/TrakkoAnswers.h"

#include <algorithm>

#include "platform/JsonReader.h"

namespace TrakkoAnswers {
namespace {

constexpr const char* foundKey = "found";
constexpr const char* methodKey = "method";
constexpr const char* validKey = "valid";
constexpr const char* messageKey = "message";

// Text is not converted: "true" and "1" both read as false.
bool isTrue(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    return false;
}

}  // namespace

bool flag(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    return found != object.end() && isTrue(*found);
}

RVNShareType shareType(const nlohmann::json& method) {
    if (!method.is_string()) return RVNShareTypeNone;
    const auto& text = method.get_ref<const std::string&>();
    if (text == "sms") return RVNShareTypeSMS;
    if (text == "email") return RVNShareTypeEmail;
    if (text == "push") return RVNShareTypePush;
    return RVNShareTypeNone;
}

ShareCheck shareCheck(std::string_view body) {
    // A body that does not parse becomes null here and fails the object check below, like any
    // other non-object.
    const nlohmann::json answer = platform::JsonReader::value(body).value_or(nullptr);
    if (!answer.is_object()) return {};
    const auto method = answer.find(methodKey);
    // The two members are read independently: "found" true with an unknown method gives (true,
    // none).
    return {flag(answer, foundKey), method == answer.end() ? RVNShareTypeNone : shareType(*method)};
}

std::optional<std::string> sharingAction(const nlohmann::json& answer) {
    if (!answer.is_object()) return std::nullopt;
    const auto method = answer.find(methodKey);
    if (method == answer.end() || !method->is_string()) return std::nullopt;
    const auto& text = method->get_ref<const std::string&>();
    if (text == "sms") return sharingSMSAction;
    if (text == "email") return sharingEmailAction;
    // The words differ from those of shareType: "id" names the app action here, while "push" has
    // no action.
    if (text == "id") return sharingAppAction;
    return std::nullopt;
}

std::optional<std::vector<GeofencingPackage>> geofencingPackages(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    // One element that is not an object rejects the whole list, whereas an object that makes no
    // package is merely skipped below. So [good, unusable object] gives one package, [good, 3]
    // gives no value, and [] gives an empty list.
    if (!std::all_of(value.begin(), value.end(), [](const auto& element) { return element.is_object(); })) {
        return std::nullopt;
    }
    std::vector<GeofencingPackage> packages;
    for (const auto& element : value) {
        if (auto package = GeofencingPackage::initWithAttributes(element)) packages.push_back(std::move(*package));
    }
    return packages;
}

std::optional<std::string> validReminderMessage(const nlohmann::json& value) {
    // flag is false for anything but an object, so the lookup below works on an object. An empty
    // message text is still returned.
    if (!flag(value, validKey)) return std::nullopt;
    const auto message = value.find(messageKey);
    if (message == value.end() || !message->is_string()) return std::nullopt;
    return message->get<std::string>();
}

}  // namespace TrakkoAnswers
