/*
 * Renders a weekly schedule as one line of text in each of four languages, and a temporary period
 * as JSON with concrete dates. The languages differ only in the day names given to one shared
 * formatter, so a layout change reaches all of them.
 */
#include "model/OpeningHours.h"

#include <cstdio>

namespace sandbox {
namespace {

struct DayNames {
    const char* monday;
    const char* friday;
    const char* saturday;
    const char* sunday;
};

constexpr DayNames kNorwegian{"Man", "Fre", "Lør", "Søn"};
constexpr DayNames kEnglish{"Mon", "Fri", "Sat", "Sun"};
constexpr DayNames kDanish{"Man", "Fre", "Lør", "Søn"};
constexpr DayNames kSwedish{"Mån", "Fre", "Lör", "Sön"};

std::string span(const DayHours& hours) {
    char text[16];
    // Hours are padded to two digits: 8 and 22 give "08-22".
    std::snprintf(text, sizeof text, "%02d-%02d", hours.opening, hours.closing);
    return text;
}

// A closed day has no hours and so never counts as the same.
bool same(const std::optional<DayHours>& day, const DayHours& other) {
    return day && day->opening == other.opening && day->closing == other.closing;
}

std::string describeIn(const WeeklySchedule& schedule, const DayNames& names) {
    // Seven equal days collapse into one range, such as "Mon-Sun: 08-22"; if just one weekend day
    // matches, both are still listed separately.
    if (same(schedule.saturday, schedule.weekdays) && same(schedule.sunday, schedule.weekdays)) {
        return std::string(names.monday) + "-" + names.sunday + ": " + span(schedule.weekdays);
    }
    std::string text =
        std::string(names.monday) + "-" + names.friday + ": " + span(schedule.weekdays);
    // A closed day is left out of the text rather than marked as closed.
    if (schedule.saturday)
        text += std::string(", ") + names.saturday + ": " + span(*schedule.saturday);
    if (schedule.sunday) text += std::string(", ") + names.sunday + ": " + span(*schedule.sunday);
    return text;
}

}  // namespace

OpeningHoursTexts describe(const WeeklySchedule& schedule) {
    // Filled by position, in the member order of OpeningHoursTexts.
    return {describeIn(schedule, kNorwegian), describeIn(schedule, kEnglish),
            describeIn(schedule, kDanish), describeIn(schedule, kSwedish)};
}

nlohmann::json TemporaryOpeningHours::toJson(TimePoint today) const {
    nlohmann::json hours = nlohmann::json::array();
    for (const auto& day : days) {
        hours.push_back({{"day", day.day}, {"opening", day.opening}, {"closing", day.closing}});
    }
    return {{"fromDate", isoDate(today, fromDay)},
            {"toDate", isoDate(today, toDay)},
            {"openingHours", std::move(hours)}};
}

}  // namespace sandbox
