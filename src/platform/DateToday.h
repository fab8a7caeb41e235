#pragma once

#include <chrono>
#include <optional>

namespace platform {

// Today's date with an override for the run: the mocked date while one is set, otherwise the
// current environment's clock. The override belongs to the environment, so nothing leaks from
// one run to the next.
class DateToday {
public:
    using Date = std::chrono::system_clock::time_point;

    static Date date();
    static std::optional<Date> mockedDate();
    static void setMockedDate(std::optional<Date> date);
};

}  // namespace platform
