/*
 * Turns a JSON value into display text; invalid UTF-8 inside containers is replaced instead of
 * throwing.
 */
#include "web/JsonObjectText.h"

std::string jsonObjectText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_null()) return "<null>";
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
