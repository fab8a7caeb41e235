// Feeds arbitrary bytes to the string-table reader. A failed read names its line and keeps no
// entries; the entries of a table that reads, written back with every character escaped that
// needs it, read back the same.
#include <cstdint>
#include <string>

#include "platform/StringsFile.h"
#include "support/FuzzCheck.h"

namespace {

constexpr const char* target = "fuzz_strings_file";

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\0': out += "\\0"; break;
            default: out += c; break;
        }
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = platform::StringsFile::parse(fuzz::text(data, size));
    if (!result.ok()) {
        fuzz::require(result.entries.empty(), target, "a failed read keeps no entries");
        fuzz::require(result.error.starts_with("line "), target, "a failed read names its line");
        return 0;
    }
    std::string written;
    for (const auto& [key, value] : result.entries) written += quoted(key) + " = " + quoted(value) + ";\n";
    const auto again = platform::StringsFile::parse(written);
    fuzz::require(again.ok() && again.entries == result.entries, target, "entries read back as written");
    return 0;
}
