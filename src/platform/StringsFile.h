#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// String tables in the ".strings" text form:
//     /* comment */  // comment to the end of the line
//     "KEY" = "value";
// Keys and values are quoted (escapes \" \' \\ \n \t \r \0 and \uXXXX / \UXXXX, with
// surrogate pairs joined) or bare words of letters, digits and "_.$:-". The text is UTF-8,
// optionally with a byte-order mark. A later entry replaces an earlier one with the same key.
class StringsFile {
public:
    struct Result {
        std::map<std::string, std::string> entries;  // empty when parsing failed
        std::string error;                           // "line N: ..." on failure
        bool ok() const { return error.empty(); }
    };

    static Result parse(std::string_view text);
    static Result load(const std::filesystem::path& path);
};

}  // namespace platform
