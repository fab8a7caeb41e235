#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Property lists (XML or binary) read into JSON:
// dictionary → object, array → array, string → string, boolean → bool, integer → integer,
// real → double, date → {"$date": seconds since 1970}, data → {"$data": base64 text},
// archive reference → {"$uid": number}.
class PropertyList {
public:
    struct Result {
        nlohmann::json value;  // null when loading failed
        std::string error;     // what failed; empty on success
        bool ok() const { return error.empty(); }
    };

    static constexpr int maxDepth = 256;

    static Result parse(std::string_view bytes);
    static Result load(const std::filesystem::path& path);
};

}  // namespace platform
