/*
 * Answers with the mocked date held by the current environment, or else with that environment's
 * clock.
 */
#include "platform/DateToday.h"

#include <memory>

#include "platform/Environment.h"

namespace platform {

namespace {

struct MockedDate {
    std::optional<DateToday::Date> value;
};

std::optional<DateToday::Date>& mockedDateSlot() {
    // A newly built slot is empty, so the clock applies until a date is set; setting nullopt
    // restores it.
    return Environment::current().shared<MockedDate>([] { return std::make_unique<MockedDate>(); }).value;
}

}  // namespace

DateToday::Date DateToday::date() {
    if (const auto& mocked = mockedDateSlot()) return *mocked;
    return Environment::current().clock().date();
}

std::optional<DateToday::Date> DateToday::mockedDate() { return mockedDateSlot(); }

void DateToday::setMockedDate(std::optional<Date> date) { mockedDateSlot() = date; }

}  // namespace platform
