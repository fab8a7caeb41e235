#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SandboxClock.h"

namespace sandbox {

struct DayHours {
    int opening;  // whole hours
    int closing;
};

// Ordinary hours: the same on every weekday, with their own Saturday and Sunday (if open).
struct WeeklySchedule {
    DayHours weekdays;
    std::optional<DayHours> saturday;
    std::optional<DayHours> sunday;
};

// One text per language, entries separated by ", " ("Man-Fre: 08-22, Lør: 09-20").
struct OpeningHoursTexts {
    std::string norwegian;
    std::string english;
    std::string danish;
    std::string swedish;
};

OpeningHoursTexts describe(const WeeklySchedule& schedule);

struct TemporaryDay {
    std::string day;  // "MONDAY" ... "SUNDAY"
    std::string opening;
    std::string closing;
};

// A period with other hours, placed relative to the sandbox's current day.
struct TemporaryOpeningHours {
    int fromDay;  // days after today (negative: before)
    int toDay;
    std::vector<TemporaryDay> days;

    // {"fromDate", "toDate", "openingHours": [{"day", "opening", "closing"}]}
    nlohmann::json toJson(TimePoint today) const;
};

}  // namespace sandbox
