/*
 * Flattens a JSON object into name and value pairs and joins them as form text. The JSON overloads
 * go through collectAll, which calls collect for each member; collect then calls itself for lists
 * and nested objects. Pairs come out in the order of the ordered_json.
 */
#include "platform/net/FormEncoding.h"

#include <charconv>
#include <cmath>

#include "platform/net/Url.h"

namespace platform {

// Integers are dumped directly, without a detour through double, so large 64-bit values keep all
// their digits.
std::string FormEncoding::numberText(const nlohmann::ordered_json& number) {
    if (number.is_number_integer()) return number.dump();
    const double value = number.get<double>();
    if (!std::isfinite(value)) return "0";
    // Whole values below 1e15 fit a long long with room to spare and print without a fraction or
    // exponent: 250.0 gives "250".
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end comes from result.ptr.
    return std::string(buffer, result.ptr);
}

// Names grow on the way down: {"a":[1,{"b":2}]} gives a[]=1 and a[][b]=2 when bracketed, a=1 and
// a[b]=2 with bare names. An empty list or object adds no pair.
void FormEncoding::collect(const std::string& name, const nlohmann::ordered_json& value,
                           Lists lists, std::vector<Pair>& out) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::null:
            out.push_back({name, std::nullopt});
            break;
        case nlohmann::ordered_json::value_t::string:
            out.push_back({name, value.get<std::string>()});
            break;
        case nlohmann::ordered_json::value_t::boolean:
            out.push_back({name, value.get<bool>() ? "true" : "false"});
            break;
        case nlohmann::ordered_json::value_t::array: {
            const std::string elementName = lists == Lists::bracketed ? name + "[]" : name;
            for (const auto& element : value) collect(elementName, element, lists, out);
            break;
        }
        case nlohmann::ordered_json::value_t::object:
            for (const auto& [key, member] : value.items()) collect(name + "[" + key + "]", member, lists, out);
            break;
        case nlohmann::ordered_json::value_t::binary:
        case nlohmann::ordered_json::value_t::discarded:
            break;
        // The value types left over are the signed, unsigned and floating-point numbers.
        default:
            out.push_back({name, numberText(value)});
            break;
    }
}

std::vector<FormEncoding::Pair> FormEncoding::collectAll(const nlohmann::ordered_json& parameters,
                                                         Lists lists) {
    std::vector<Pair> out;
    if (!parameters.is_object()) return out;
    for (const auto& [name, value] : parameters.items()) collect(name, value, lists, out);
    return out;
}

// Pairs cannot express a missing value, so null turns into an empty string here. Encoding the
// result gives "name=", whereas encoding the JSON directly gives "name".
FormEncoding::Pairs FormEncoding::pairs(const nlohmann::ordered_json& parameters, Lists lists) {
    Pairs result;
    for (auto& pair : collectAll(parameters, lists)) {
        result.emplace_back(std::move(pair.name), pair.value.value_or(std::string()));
    }
    return result;
}

std::string FormEncoding::encode(const nlohmann::ordered_json& parameters, Lists lists) {
    std::string body;
    for (const auto& pair : collectAll(parameters, lists)) {
        if (!body.empty()) body += '&';
        body += Url::encodeFormComponent(pair.name);
        if (pair.value) body += '=' + Url::encodeFormComponent(*pair.value);
    }
    return body;
}

std::string FormEncoding::encode(const Pairs& pairs) {
    std::string body;
    for (const auto& [name, value] : pairs) {
        if (!body.empty()) body += '&';
        body += Url::encodeFormComponent(name) + '=' + Url::encodeFormComponent(value);
    }
    return body;
}

}  // namespace platform
