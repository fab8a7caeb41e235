/*
 * Looks the name up in ICU's month symbols for the language and gives an empty string when ICU
 * reports a failure.
 */
#include "platform/MonthNames.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace platform {

std::string standaloneMonthName(int month, const std::string& language) {
    if (month < 1 || month > 12) return {};
    std::string tag = language;
    for (char& c : tag) {
        // "en-GB" becomes "en_GB", the form of ICU's own locale names.
        if (c == '-') c = '_';
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icu::Locale(tag.c_str()), status);
    if (U_FAILURE(status)) return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    // The array counts from zero: month 12 is names[11] and needs a count of at least 12.
    if (!names || month > count) return {};
    std::string name;
    names[month - 1].toUTF8String(name);
    return name;
}

}  // namespace platform
