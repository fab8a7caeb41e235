#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pickup/CalendarDay.h"

// One row of the pickup-point detail screen: a caption and its content (several lines
// separated by "\n"). A row without caption is a special-hours row.
struct PickupPointCellViewModel {
    std::optional<std::string> headerText;
    std::optional<std::string> detailText;

    // A row with both texts; none when either is absent (an empty text is a text).
    static std::optional<PickupPointCellViewModel> initWithHeaderText(std::optional<std::string> header, std::optional<std::string> detail);
    // The temporary-hours row of a period object, or none (nothing given, the period is over
    // by today, or the object cannot be read). Day names are looked up as text keys.
    static std::optional<PickupPointCellViewModel> initWithTemporaryOpeningHoursDictionary(const std::optional<nlohmann::json>& period,
                                                                                         const CalendarDay& today,
                                                                                         const std::string& language);
    // The special-hours row of those lines, or none when nothing is given.
    static std::optional<PickupPointCellViewModel> initWithSpecialOpeningHoursArray(const std::optional<std::vector<std::string>>& lines);
};
