/*
 * Picks the opening-hours text for brand and language and breaks it into lines.
 */
#include "pickup/OrdinaryOpeningHours.h"

#include "pickup/RVNPickupPoint.h"

namespace {

const std::optional<std::string>& chosenText(const RVNPickupPoint& point, bool sisterBrand, const std::string& language) {
    if (!sisterBrand) return point.openingHoursNorwegian;
    // "da-DK" becomes "da"; a shorter or empty language is no error and falls through to English.
    const std::string code = language.substr(0, 2);
    if (code == "da") return point.openingHoursDanish;
    if (code == "sv") return point.openingHoursSwedish;
    return point.openingHoursEnglish;
}

}  // namespace

std::optional<std::string> ordinaryOpeningHours(const RVNPickupPoint& point, bool sisterBrand, const std::string& preferredLanguage) {
    const auto& text = chosenText(point, sisterBrand, preferredLanguage);
    if (!text) return std::nullopt;
    std::string lines;
    for (std::size_t i = 0; i < text->size(); ++i) {
        // compare stops at the end of the text, so a final lone comma is copied. The extra
        // increment skips the blank.
        if (text->compare(i, 2, ", ") == 0) {
            lines += '\n';
            ++i;
        } else {
            lines += (*text)[i];
        }
    }
    return lines;
}
