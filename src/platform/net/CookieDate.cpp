/*
 * Turns the text of a cookie's date into an instant on the system clock. parse splits the text at
 * delimiters and passes the tokens, in order, to take, which gives a token to the first empty
 * field that can read it. Weekday and zone words drop out because no field accepts them. Once
 * time, day, month and year are all filled, parse checks their ranges, treats them as UTC and
 * holds the result between 1970 and the value of latest.
 */
#include "platform/net/CookieDate.h"
#include "platform/AsciiCharacter.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono;

// The colon (0x3A) lies outside the ranges, so "07:28:00" stays one token, while the hyphen (0x2D)
// lies inside, so "06-Nov-94" gives three.
bool isDelimiter(unsigned char c) {
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) ||
           (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

std::vector<std::string_view> tokens(std::string_view text) {
    // The views point into text, so they are valid only as long as its characters are.
    std::vector<std::string_view> found;
    std::size_t start = 0;
    // One step past the last character closes a token that runs to the end. Adjacent delimiters,
    // as in ", ", leave i equal to start and add nothing.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isDelimiter(static_cast<unsigned char>(text[i]))) {
            if (i > start) found.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return found;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads minDigits..maxDigits digits at pos; the number must not run on into another digit.
std::optional<int> digitsAt(std::string_view token, std::size_t& pos, std::size_t minDigits,
                            std::size_t maxDigits) {
    std::size_t count = 0;
    int value = 0;
    while (pos < token.size() && isDigit(token[pos]) && count < maxDigits) {
        value = value * 10 + (token[pos] - '0');
        ++pos;
        ++count;
    }
    // With at most 2 digits, "2015" stops after "20", sees another digit and fails; this keeps a
    // four-digit year from being read as a day.
    if (count < minDigits || (pos < token.size() && isDigit(token[pos]))) return std::nullopt;
    return value;
}

struct TimeOfDay {
    int hour, minute, second;
};

std::optional<TimeOfDay> timeOf(std::string_view token) {
    std::size_t pos = 0;
    auto hour = digitsAt(token, pos, 1, 2);
    if (!hour || pos >= token.size() || token[pos++] != ':') return std::nullopt;
    auto minute = digitsAt(token, pos, 1, 2);
    if (!minute || pos >= token.size() || token[pos++] != ':') return std::nullopt;
    auto second = digitsAt(token, pos, 1, 2);
    if (!second) return std::nullopt;
    return TimeOfDay{*hour, *minute, *second};
}

// Text after the digits is ignored, so "6th" reads as 6.
std::optional<int> numberOf(std::string_view token, std::size_t minDigits, std::size_t maxDigits) {
    std::size_t pos = 0;
    return digitsAt(token, pos, minDigits, maxDigits);
}

std::optional<unsigned> monthOf(std::string_view token) {
    static constexpr std::array<std::string_view, 12> names = {
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    // Only the first three letters count, in either case: "November" gives 11.
    if (token.size() < 3) return std::nullopt;
    std::string prefix;
    for (std::size_t i = 0; i < 3; ++i) prefix += static_cast<char>(platform::asciiToLower(token[i]));
    for (unsigned i = 0; i < names.size(); ++i) {
        if (names[i] == prefix) return i + 1;
    }
    return std::nullopt;
}

struct Fields {
    std::optional<TimeOfDay> time;
    std::optional<int> day;
    std::optional<unsigned> month;
    std::optional<int> year;
};

void take(Fields& fields, std::string_view token) {
    // A failed attempt leaves the field empty and the token moves on to the next one. The order
    // settles ambiguous numbers: in "06 Nov 94" the day takes 06, so 94 can only become the year.
    if (!fields.time && (fields.time = timeOf(token))) return;
    if (!fields.day && (fields.day = numberOf(token, 1, 2))) return;
    if (!fields.month && (fields.month = monthOf(token))) return;
    if (!fields.year) fields.year = numberOf(token, 2, 4);
}

}  // namespace

system_clock::time_point CookieDate::latest() {
    return sys_days{year{2200} / January / 1};
}

std::optional<system_clock::time_point> CookieDate::parse(std::string_view text) {
    Fields fields;
    for (auto token : tokens(text)) take(fields, token);
    if (!fields.time || !fields.day || !fields.month || !fields.year) return std::nullopt;
    int y = *fields.year;
    // Two-digit years are widened: 94 becomes 1994 and 15 becomes 2015. A three-digit year such as
    // 100 stays as it is and fails the 1601 check below.
    if (y >= 70 && y <= 99) y += 1900;
    if (y >= 0 && y <= 69) y += 2000;
    const auto& t = *fields.time;
    if (*fields.day < 1 || *fields.day > 31 || y < 1601 || t.hour > 23 || t.minute > 59 ||
        t.second > 59) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{*fields.month}, day{static_cast<unsigned>(*fields.day)}};
    // Catches days that pass the 1 to 31 check but don't exist in their month, such as 30
    // February.
    if (!date.ok()) return std::nullopt;
    // Outside these bounds the instant would not fit the clock's representation.
    if (date >= year_month_day{year{2200} / January / 1}) return latest();
    // Years from 1601 to 1969 give the epoch instead of a failure, so the cookie still counts as
    // having an expiry, one long past.
    if (date < year_month_day{year{1970} / January / 1}) return system_clock::time_point{};
    const sys_seconds instant = sys_days{date} + hours{t.hour} + minutes{t.minute} + seconds{t.second};
    return time_point_cast<system_clock::duration>(instant);
}

}  // namespace platform
