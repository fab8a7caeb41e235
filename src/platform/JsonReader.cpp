/*
 * Parses JSON under a depth limit and reports failure as a value. The parser callback throws a
 * private type to stop at once, read() turns it into a message, and value() drops the message.
 */
#include "platform/JsonReader.h"

namespace platform {
namespace {

struct TooDeep {};

}  // namespace

std::variant<nlohmann::json, std::string> JsonReader::read(std::string_view text, int maximumDepth) {
    try {
        return nlohmann::json::parse(text, [maximumDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // Depth is 0 at the top: with a limit of 1, [1] passes, but the number in [[1]] is at
            // depth 2.
            if (depth > maximumDepth) throw TooDeep{};
            return true;
        });
    } catch (const nlohmann::json::exception& error) {
        return std::string(error.what());
    } catch (const TooDeep&) {
        return "values are nested more than " + std::to_string(maximumDepth) + " levels deep";
    }
}

std::optional<nlohmann::json> JsonReader::value(std::string_view text, int maximumDepth) {
    auto result = read(text, maximumDepth);
    if (auto* json = std::get_if<nlohmann::json>(&result)) return std::move(*json);
    return std::nullopt;
}

}  // namespace platform
