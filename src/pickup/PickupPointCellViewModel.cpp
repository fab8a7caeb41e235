/*
 * Builds the rows of the detail screen from plain texts, a temporary-hours period or special-hours
 * lines. Input that cannot be used gives no row instead of a partly filled one. The temporary row
 * takes the longest path: the helpers read typed members from the JSON, the dates are parsed and
 * compared with today, and the day lines are joined into one text.
 */
#include "pickup/PickupPointCellViewModel.h"

#include "app/LocalizedText.h"

namespace {

using nlohmann::json;

constexpr const char* temporaryHeaderKey = "PICKUP_DETAIL_TEMPORARY_OPENINGHOURS_HEADERTEXT";
constexpr const char* fromDateKey = "PICKUP_DETAIL_FROM_DATE";

std::optional<std::string> text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<CalendarDay> day(const json& period, const char* key) {
    const auto value = text(period, key);
    return value ? CalendarDay::parse(*value) : std::nullopt;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string result;
    // The break goes before every line but the first, so the result has none at its end: "a" and
    // "b" give "a\nb".
    for (std::size_t i = 0; i < lines.size(); ++i) result += (i ? "\n" : "") + lines[i];
    return result;
}

// One line per day, "<day text> <opening>-<closing>"; none when an element cannot be read.
std::optional<std::string> dayLines(const json& hours) {
    std::vector<std::string> lines;
    for (const auto& element : hours) {
        // One unreadable element discards the whole list, so a period is not shown with days
        // missing. An empty array is readable and gives an empty text.
        if (!element.is_object()) return std::nullopt;
        const auto name = text(element, "day");
        const auto opening = text(element, "opening");
        const auto closing = text(element, "closing");
        if (!name || !opening || !closing) return std::nullopt;
        lines.push_back(localizedString(*name) + " " + *opening + "-" + *closing);
    }
    return joined(lines);
}

}  // namespace

std::optional<PickupPointCellViewModel> PickupPointCellViewModel::initWithHeaderText(std::optional<std::string> header,
                                                                                    std::optional<std::string> detail) {
    if (!header || !detail) return std::nullopt;
    return PickupPointCellViewModel{std::move(header), std::move(detail)};
}

std::optional<PickupPointCellViewModel> PickupPointCellViewModel::initWithTemporaryOpeningHoursDictionary(
    const std::optional<json>& period, const CalendarDay& today, const std::string& language) {
    if (!period || !period->is_object()) return std::nullopt;
    const auto from = day(*period, "fromDate");
    const auto to = day(*period, "toDate");
    const auto hours = period->find("openingHours");
    if (!from || !to || hours == period->end() || !hours->is_array()) return std::nullopt;
    // A period that ends today is still shown, since equal days are not earlier. The start is not
    // compared with today, so a coming period gets its row too.
    if (isEarlierThanDateIgnoringTimeOfDay(*to, today)) return std::nullopt;
    auto detail = dayLines(*hours);
    if (!detail) return std::nullopt;
    // For 2016-12-27 to 2016-12-31 in Norwegian, the dates read "27. desember - 31. desember",
    // after the two localized captions and before a closing line break.
    std::string header = localizedString(temporaryHeaderKey) + " " + localizedString(fromDateKey) + " " +
                         from->dayAndMonthText(language) + " - " + to->dayAndMonthText(language) + "\n";
    return PickupPointCellViewModel{std::move(header), std::move(detail)};
}

std::optional<PickupPointCellViewModel> PickupPointCellViewModel::initWithSpecialOpeningHoursArray(
    const std::optional<std::vector<std::string>>& lines) {
    if (!lines) return std::nullopt;
    // An empty list still gives a row, with an empty text; just an absent list gives none.
    return PickupPointCellViewModel{std::nullopt, joined(*lines)};
}
