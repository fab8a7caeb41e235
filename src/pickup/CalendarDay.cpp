/*
 * Parses, derives and prints calendar days without a time of day. Parsing checks the shape first,
 * then the digits, then the ranges, so that the later steps can rely on the earlier ones.
 */
#include "pickup/CalendarDay.h"

#include <cctype>
#include <ctime>

#include "platform/MonthNames.h"

namespace {

// 2016 is a leap year, 1900 is not, and 2000 is again because 400 divides it.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// The caller must make sure that the range lies inside the text; parse does so with its length
// check.
std::optional<int> digits(const std::string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<CalendarDay> CalendarDay::parse(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    // The month's range is tested before daysInMonth, which uses month - 1 as an array index.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    return CalendarDay{*year, *month, *day};
}

CalendarDay CalendarDay::of(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string CalendarDay::dayAndMonthText(const std::string& language) const {
    return std::to_string(day) + ". " + platform::standaloneMonthName(month, language);
}
