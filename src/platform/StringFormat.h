#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// One argument of a platform-style format. An absent object prints as the platform prints
// nil for "%@": "(null)". Text arguments are not copied: an argument refers to the caller's
// text, which lives until the end of the call that formats it.
class FormatArg {
public:
    FormatArg(std::nullopt_t) {}
    FormatArg(const char* text) {
        if (text) value_ = std::string_view(text);
    }
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}
    FormatArg(std::string_view text) : value_(text) {}
    FormatArg(const std::optional<std::string>& text) {
        if (text) value_ = std::string_view(*text);
    }
    FormatArg(int number) : value_(static_cast<std::int64_t>(number)) {}
    FormatArg(long number) : value_(static_cast<std::int64_t>(number)) {}
    FormatArg(long long number) : value_(static_cast<std::int64_t>(number)) {}
    FormatArg(unsigned number) : value_(static_cast<std::uint64_t>(number)) {}
    FormatArg(unsigned long number) : value_(static_cast<std::uint64_t>(number)) {}
    FormatArg(unsigned long long number) : value_(static_cast<std::uint64_t>(number)) {}
    FormatArg(double number) : value_(number) {}

    void appendObjectText(std::string& out) const;
    std::int64_t asSigned() const;
    std::uint64_t asUnsigned() const;
    double asDouble() const;

private:
    std::variant<std::monostate, std::string_view, std::int64_t, std::uint64_t, double> value_;
};

// Fills a format in the platform's notation: "%@" (object as text), "%s", "%d"/"%i" with
// optional "l"/"ll", "%u"/"%lu", "%f", "%p" and "%%". Missing arguments print as "(null)";
// an unknown directive is copied as it stands.
std::string stringWithFormat(std::string_view format, std::initializer_list<FormatArg> args);

// The same, appended to out.
void appendWithFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace platform
