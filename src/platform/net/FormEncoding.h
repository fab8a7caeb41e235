#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// application/x-www-form-urlencoded bodies and queries, in the order the caller gives.
class FormEncoding {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // How a list member becomes pairs: one "name[]" pair per element (the HTTP client's
    // usual form), or one pair per element under the bare name.
    enum class Lists { bracketed, bareNames };

    // The pairs of an object's members: strings as they are, numbers in their shortest
    // decimal form, booleans as "true"/"false", null as a name without "=", lists per
    // `lists`, nested objects as "name[key]". Anything but an object gives no pairs.
    static Pairs pairs(const nlohmann::ordered_json& parameters, Lists lists = Lists::bracketed);
    static std::string encode(const nlohmann::ordered_json& parameters, Lists lists = Lists::bracketed);
    static std::string encode(const Pairs& pairs);

    // Shortest decimal text of a JSON number (1.0 gives "1", 0.1 gives "0.1").
    static std::string numberText(const nlohmann::ordered_json& number);

private:
    struct Pair {
        std::string name;
        std::optional<std::string> value;  // none: a bare name without "="
    };
    static void collect(const std::string& name, const nlohmann::ordered_json& value, Lists lists,
                        std::vector<Pair>& out);
    static std::vector<Pair> collectAll(const nlohmann::ordered_json& parameters, Lists lists);
};

}  // namespace platform
