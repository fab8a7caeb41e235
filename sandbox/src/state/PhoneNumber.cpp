/*
 * Compares phone numbers by reducing each to an optional country code and a national part made of
 * digits.
 */
#include "state/PhoneNumber.h"

#include <array>
#include <cctype>
#include <string_view>

namespace sandbox {
namespace {

struct Parsed {
    std::string countryCode;  // digits, empty when the number had none
    std::string national;
};

constexpr std::array<std::string_view, 3> kCountryCodes{"47", "45", "46"};

Parsed parse(const std::string& text) {
    std::string digits;
    bool international = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digits += c;
        } else if (c == '+' && digits.empty()) {
            // A "+" counts only before the first digit. "+47 12 34", "0047 1234" and "47" followed
            // by other digits differ here: the first two give code "47" and national "1234", the
            // last keeps "47" in the national part.
            international = true;
        }
    }
    if (!international && digits.rfind("00", 0) == 0) {
        international = true;
        digits.erase(0, 2);
    }
    Parsed parsed;
    if (international) {
        // A code outside the list stays in the national part with `countryCode` empty, so such a
        // number matches only when those digits are present on both sides.
        for (std::string_view code : kCountryCodes) {
            if (digits.rfind(code, 0) == 0) {
                parsed.countryCode = code;
                digits.erase(0, code.size());
                break;
            }
        }
    }
    if (!digits.empty() && digits.front() == '0') digits.erase(0, 1);
    parsed.national = digits;
    return parsed;
}

}  // namespace

bool samePhoneNumber(const std::string& a, const std::string& b) {
    const Parsed x = parse(a);
    const Parsed y = parse(b);
    // Text without digits matches nothing, not even itself.
    if (x.national.empty() || x.national != y.national) return false;
    return x.countryCode.empty() || y.countryCode.empty() || x.countryCode == y.countryCode;
}

}  // namespace sandbox
