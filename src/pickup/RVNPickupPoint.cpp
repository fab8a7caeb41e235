/*
 * Builds a pickup point from one JSON object and reads its values back in usable form. Each field
 * goes through a small reader that tolerates a missing member or an unexpected kind, so one bad
 * member does not spoil the others. Coordinates stay JSON values until they are asked for, whereas
 * the identifier and the distance are converted at once.
 */
#include "pickup/RVNPickupPoint.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using nlohmann::json;

// Only a JSON string counts: null or a number leaves the field absent, while an empty string stays
// present.
std::optional<std::string> text(const json& dictionary, const char* key) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Decimal text read as an integer: leading white space skipped, digits up to the first other
// character; 0 without leading digits.
std::int64_t leadingInteger(const std::string& value) {
    std::size_t i = 0;
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
    // One sign at most is accepted, so " -42b" gives -42 and "--4" gives 0.
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    std::int64_t result = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        // Stops before another digit could overflow: up to 922337203685477579, ten times the
        // result plus 9 still fits in 64 bits. Beyond that the remaining digits are ignored.
        if (result > (std::numeric_limits<std::int64_t>::max() - 9) / 10) break;
        result = result * 10 + (value[i] - '0');
    }
    return negative ? -result : result;
}

std::int64_t identifier(const json& dictionary) {
    const auto found = dictionary.find("id");
    if (found == dictionary.end()) return 0;
    if (found->is_number_integer()) return found->get<std::int64_t>();
    if (found->is_number_float()) {
        const double value = found->get<double>();
        // The range is tested before the cast because converting a double that does not fit is
        // undefined. The fraction is cut off, so 12.9 gives 12.
        return std::isfinite(value) && std::fabs(value) < 9e18 ? static_cast<std::int64_t>(value) : 0;
    }
    return found->is_string() ? leadingInteger(found->get<std::string>()) : 0;
}

std::optional<platform::Decimal> distance(const json& dictionary) {
    const auto found = dictionary.find("distanceInKm");
    if (found == dictionary.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return platform::Decimal::fromString(found->get<std::string>());
    // The service sends text; a number is read through its shortest decimal form.
    if (found->is_number()) return platform::Decimal::fromString(found->dump());
    // A boolean, array or object is present but unreadable, which is kept apart from absent: the
    // detail screen adds no distance row for the one and a hidden blank row for the other.
    return platform::Decimal::notANumber();
}

// Keeps the value in the form it came in; other kinds become JSON null, which degrees() reads as
// 0.
json coordinate(const json& dictionary, const char* key) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end() || !(found->is_number() || found->is_string())) return nullptr;
    return *found;
}

double degrees(const json& value) {
    double result = 0;
    if (value.is_number()) result = value.get<double>();
    // Reads the leading number and ignores what follows, so "59.5N" gives 59.5 and text without a
    // number gives 0.
    if (value.is_string()) result = std::strtod(value.get<std::string>().c_str(), nullptr);
    return std::isfinite(result) ? result : 0;
}

}  // namespace

std::shared_ptr<RVNPickupPoint> RVNPickupPoint::pickupPointWithDictionary(const json& dictionary) {
    auto point = std::make_shared<RVNPickupPoint>();
    // The result is a point with absent fields and ID 0, not a null pointer.
    if (!dictionary.is_object()) return point;
    point->address = text(dictionary, "address");
    point->city = text(dictionary, "city");
    point->countryCode = text(dictionary, "countryCode");
    point->country = text(dictionary, "country");
    point->distanceInKm = distance(dictionary);
    point->latitude = coordinate(dictionary, "latitude");
    point->ID = identifier(dictionary);
    point->locationDescription = text(dictionary, "locationDescription");
    point->longitude = coordinate(dictionary, "longitude");
    point->muncipality = text(dictionary, "muncipality");
    point->name = text(dictionary, "name");
    point->openingHoursEnglish = text(dictionary, "openingHoursEnglish");
    point->openingHoursNorwegian = text(dictionary, "openingHoursNorwegian");
    point->openingHoursDanish = text(dictionary, "openingHoursDanish");
    point->openingHoursSwedish = text(dictionary, "openingHoursSwedish");
    point->visitingAddress = text(dictionary, "visitingAddress");
    return point;
}

double RVNPickupPoint::latitudeValue() const { return degrees(latitude); }

double RVNPickupPoint::longitudeValue() const { return degrees(longitude); }

// Merges absent and not-a-number; a caller that must tell them apart has to look at distanceInKm.
std::optional<std::string> RVNPickupPoint::distanceText() const {
    if (!distanceInKm || distanceInKm->isNaN()) return std::nullopt;
    return distanceInKm->toString();
}
