/*
 * Answers reverse geocoding queries in the manner of Nominatim from a built-in table of towns.
 * reverse checks the format and coordinates, scans the whole table for the closest town and lets
 * placeOf turn it into the reply. No state is kept between requests.
 */
#include "services/ReverseGeocodingService.h"

#include <algorithm>
#include <cctype>

#include "http/Reply.h"
#include "model/DecimalText.h"
#include "model/Towns.h"

namespace sandbox {
namespace {

using Method = Router::Method;

constexpr double kFarthestKm = 300;

void nominatimError(httplib::Response& res, const std::string& message) {
    replyJson(res, {{"error", {{"code", 400}, {"message", message}}}}, 400);
}

std::string lowerCase(std::string text) {
    // Taking each character as unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

nlohmann::json placeOf(const Town& town, std::size_t index, bool version2) {
    const std::string postcode = formatPostalCode(town.countryCode, town.postalCode);
    const std::string country = countryName(town.countryCode);
    const auto degrees = [](double value) { return decimalText(value, 7); };
    // Both identifiers come from the table index, so index 3 gives 100003 and 1003, and reordering
    // the towns changes them. The bounding box lists south, north, west and east, 0.1 degrees from
    // the town: latitude 60 spans 59.9 to 60.1.
    nlohmann::json place = {
        {"place_id", 100000 + index},
        {"licence", "Offline town table of the carrier sandbox"},
        {"osm_type", "node"},
        {"osm_id", 1000 + index},
        {"lat", degrees(town.latitude)},
        {"lon", degrees(town.longitude)},
        {version2 ? "category" : "class", "place"},
        {"type", "city"},
        {"importance", 0.6},
        {"name", town.name},
        {"display_name", std::string(town.name) + ", " + postcode + ", " + country},
        {"address",
         {{"city", town.name},
          {"municipality", town.municipality},
          {"postcode", postcode},
          {"country", country},
          {"country_code", lowerCase(town.countryCode)}}},
        {"boundingbox",
         {degrees(town.latitude - 0.1), degrees(town.latitude + 0.1), degrees(town.longitude - 0.1),
          degrees(town.longitude + 0.1)}}};
    // The newer format has these two keys in addition and says "category" where the older says
    // "class".
    if (version2) {
        place["place_rank"] = 16;
        place["addresstype"] = "city";
    }
    return place;
}

void reverse(const httplib::Request& req, httplib::Response& res) {
    const std::string format = req.get_param_value("format");
    // A missing format reads as an empty text and is refused as well.
    if (format != "jsonv2" && format != "json") {
        return nominatimError(res, "This server answers format=jsonv2 and format=json only.");
    }
    const auto latitude = parseDecimal(req.get_param_value("lat"));
    const auto longitude = parseDecimal(req.get_param_value("lon"));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
        return nominatimError(res, "Parameters 'lat' and 'lon' must be coordinates.");
    }
    const auto all = towns();
    std::size_t nearest = 0;
    // Larger than any distance on Earth, so the first town replaces it. With an empty table it
    // stays, and the limit below returns before all[0] is touched.
    double nearestKm = 1e9;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double km = distanceKm(*latitude, *longitude, all[i].latitude, all[i].longitude);
        // On a tie the earlier town is kept.
        if (km < nearestKm) {
            nearestKm = km;
            nearest = i;
        }
    }
    // A town at exactly 300 km still counts. Beyond that the error is a plain text with the
    // default status, unlike the 400 of nominatimError.
    if (nearestKm > kFarthestKm) {
        replyJson(res, {{"error", "Unable to geocode"}});
        return;
    }
    replyJson(res, placeOf(all[nearest], nearest, format == "jsonv2"));
}

}  // namespace

void addReverseGeocodingService(Router& router, SandboxContext&) {
    // The optional group lets "reverse" and "reverse.php" reach the same handler.
    router.on(Method::Get, "/nominatim/reverse(\\.php)?",
              [](const auto& req, auto& res) { reverse(req, res); });
}

}  // namespace sandbox
