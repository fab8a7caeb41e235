/*
 * Turns a push payload into a plain struct through small readers that check presence and type
 * before taking a value, so a mistyped member leaves its field empty instead of throwing. A
 * payload that is not an object gives a message with nothing set.
 */
#include "notifications/PushMessage.h"

#include <limits>

namespace {

using nlohmann::json;

const json* member(const json& object, const char* key) {
    // Covers the nested object too: when "aps" is a text, the badge is none and the alert empty.
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> text(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<int> wholeNumber(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value) return std::nullopt;
    // Tested first because the library's is_number_integer is also true for unsigned values, and a
    // very large one would turn negative when read as signed. 3000000000 exceeds the int range and
    // gives none; 3.0 is a floating-point value and also gives none.
    if (value->is_number_unsigned()) {
        auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value->is_number_integer()) {
        auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<std::string> identifier(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    // Gives the decimal digits, so 42 and "42" lead to the same identifier.
    if (value->is_number_integer()) return value->dump();
    return std::nullopt;
}

}  // namespace

PushMessage PushMessage::from(const json& payload) {
    PushMessage message;
    if (const json* aps = member(payload, apsKey)) {
        message.badge = wholeNumber(*aps, badgeKey);
        message.alert = text(*aps, alertKey).value_or("");
    }
    message.packageId = identifier(payload, packageIdKey);
    message.packageDirection = text(payload, packageDirectionKey);
    message.url = text(payload, urlKey);
    message.locationUserKey = text(payload, locationUserKeyKey);
    const json* updated = member(payload, locationUpdatedKey);
    // The order matters: the pointer is tested first, then the type, because get<bool> throws on
    // other types.
    message.locationUpdated = updated && updated->is_boolean() && updated->get<bool>();
    return message;
}
