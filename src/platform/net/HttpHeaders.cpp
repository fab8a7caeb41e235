/*
 * Keeps header fields in a plain vector and finds them by linear search, comparing names through
 * sameName. That preserves both order and duplicates, which a map keyed by name would not.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>
#include <cctype>

#include "platform/AsciiCase.h"

namespace platform {

bool HttpHeaders::sameName(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(a, b);
}

// A field with an empty value still counts as present; nullopt means there is no such field.
std::optional<std::string> HttpHeaders::value(std::string_view name) const {
    for (const auto& [fieldName, fieldValue] : fields_) {
        if (sameName(fieldName, name)) return fieldValue;
    }
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::values(std::string_view name) const {
    std::vector<std::string> found;
    for (const auto& [fieldName, fieldValue] : fields_) {
        if (sameName(fieldName, name)) found.push_back(fieldValue);
    }
    return found;
}

void HttpHeaders::set(std::string_view name, std::string_view value) {
    auto first = std::find_if(fields_.begin(), fields_.end(),
                              [&](const Field& field) { return sameName(field.first, name); });
    if (first == fields_.end()) {
        add(name, value);
        return;
    }
    // The first match keeps its position and spelling of the name. Later matches are erased, so
    // exactly one field remains.
    first->second = std::string(value);
    fields_.erase(std::remove_if(std::next(first), fields_.end(),
                                 [&](const Field& field) { return sameName(field.first, name); }),
                  fields_.end());
}

void HttpHeaders::add(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
}

void HttpHeaders::remove(std::string_view name) {
    std::erase_if(fields_, [&](const Field& field) { return sameName(field.first, name); });
}

// Goes through set, so duplicates inside other collapse to the last one: two "Accept" fields there
// leave a single field here.
void HttpHeaders::merge(const HttpHeaders& other) {
    for (const auto& [name, value] : other.fields_) set(name, value);
}

}  // namespace platform
