// Feeds arbitrary bytes as a pickup-point service answer to everything that reads one: the
// result set, the last point of a lookup, the special and temporary hours and their rows. A
// record's distance must print and read back to the same decimal.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "pickup/PickupPointCellViewModel.h"
#include "pickup/PickupPointLookupAnswer.h"
#include "pickup/PickupPointResults.h"
#include "platform/Decimal.h"
#include "platform/Environment.h"
#include "support/FuzzCheck.h"

namespace {

// The string tables the rows look their texts up in.
void ensureEnvironment() { fuzz::environment(); }

void requireDistanceRoundTrip(const RVNPickupPoint& point) {
    if (!point.distanceInKm || point.distanceInKm->isNaN()) return;
    if (!(platform::Decimal::fromString(point.distanceInKm->toString()) == *point.distanceInKm)) {
        std::fputs("fuzz_pickup_point: a distance does not read back as printed\n", stderr);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureEnvironment();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded()) {
        requireDistanceRoundTrip(*RVNPickupPoint::pickupPointWithDictionary({{"distanceInKm", text}}));
        return 0;
    }
    for (const auto& annotation : PickupPointResults::sortedByDistance(PickupPointResults::fromAnswer(answer))) {
        requireDistanceRoundTrip(*annotation->pickupPoint());
    }
    PickupPointResults::lastFromAnswer(answer);
    PickupPointCellViewModel::initWithSpecialOpeningHoursArray(PickupPointLookupAnswer::specialOpeningHoursDictionary(answer));
    PickupPointCellViewModel::initWithTemporaryOpeningHoursDictionary(PickupPointLookupAnswer::temporaryOpeningHoursDictionary(answer),
                                                                      CalendarDay{2016, 12, 27}, "nb");
    return 0;
}
