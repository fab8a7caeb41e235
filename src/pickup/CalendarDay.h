#pragma once

#include <chrono>
#include <optional>
#include <string>

// A day of the calendar in the device's time zone; the date operations that the opening
// hours need (the category NSDate(convenience)).
struct CalendarDay {
    int year = 0;  // the calendar year, not the year of the week
    int month = 0;
    int day = 0;

    friend auto operator<=>(const CalendarDay&, const CalendarDay&) = default;

    // "yyyy-MM-dd" exactly (2016-12-27), a real day; none otherwise.
    static std::optional<CalendarDay> parse(const std::string& text);
    // The day a moment falls on in the device's time zone (normalizedDate).
    static CalendarDay of(std::chrono::system_clock::time_point moment);
    // "d. LLLL": the day without leading zero, a full stop, a blank and the month's stand-alone
    // name in the language ("27. desember").
    std::string dayAndMonthText(const std::string& language) const;
};

// isEarlierThanDateIgnoringTimeOfDay: the first day comes strictly before the second.
inline bool isEarlierThanDateIgnoringTimeOfDay(const CalendarDay& day, const CalendarDay& other) { return day < other; }
