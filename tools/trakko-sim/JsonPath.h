#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// A jq-like path into a dump: "." is the whole value, ".tabs[0].stack[-1].screen" walks
// members and elements (negative indices count from the end), "[*]" maps the rest of the
// path over every element, and a final filter takes "| length" (of an array, object or
// string) or "| count(<JSON>)" (the elements of an array that include the value, as
// jsonIncludes). Member names are letters, digits, "_", "-" and "$", or a double-quoted JSON
// string.
class JsonPath {
public:
    // The path, or a ScriptError naming what is wrong with it.
    static JsonPath parse(std::string_view text);

    // The selected value; none when a member or element is missing (or "length" meets a
    // value without one). Under "[*]" the result is the array of the values found.
    std::optional<nlohmann::json> select(const nlohmann::json& value) const;

    const std::string& text() const { return text_; }

private:
    struct Member {
        std::string name;
    };
    struct Index {
        long long index;
    };
    struct Each {};
    using Step = std::variant<Member, Index, Each>;

    enum class Filter { none, length, count };

    std::optional<nlohmann::json> walk(const nlohmann::json& value, std::size_t from) const;
    std::optional<nlohmann::json> filtered(const nlohmann::json& value) const;
    void parseFilter(std::string_view text);

    std::string text_;
    std::vector<Step> steps_;
    Filter filter_ = Filter::none;
    nlohmann::json countPattern_;
};

}  // namespace sim
