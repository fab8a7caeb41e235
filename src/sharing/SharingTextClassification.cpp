/*
 * Decides by "@" first, then by length, then by one RE2 pattern compiled on first use.
 */
#include "sharing/SharingTextClassification.h"

#include <re2/re2.h>

namespace {

constexpr std::size_t shortestPhoneNumber = 8;

const re2::RE2& phoneNumberPattern() {
    static const re2::RE2 pattern(R"(^([+-]?)(?:|0|[1-9]\d*)(?:\.\d*)?$)");
    return pattern;
}

}  // namespace

bool rvn_isMailValue(std::string_view value) { return value.find('@') != std::string_view::npos; }

bool rvn_isMailOrPhoneNumber(std::string_view text) {
    if (rvn_isMailValue(text)) return true;
    // The sign counts towards the eight, so "+1234567" passes and "1234567" does not.
    if (text.size() < shortestPhoneNumber) return false;
    return re2::RE2::FullMatch(re2::StringPiece(text.data(), text.size()), phoneNumberPattern());
}
