/*
 * Turns the service's JSON reply into a Placemark or an Error, checking the type of each value
 * before reading it. The country code is the one value it insists on: a missing country or town
 * name stays empty, and a missing coordinate becomes 0.
 */
#include "platform/geocoding/NominatimReverseAnswer.h"

#include <cctype>
#include <cstdlib>

#include "platform/location/LocationService.h"

namespace platform::NominatimReverseAnswer {
namespace {

// Code and description are the same for every refusal; only failureReason tells the cases apart.
Error noResult(std::string reason) {
    Error error;
    error.domain = LocationService::errorDomain;
    error.code = geocodeFoundNoResult;
    error.description = "No placemark was found for the position";
    error.failureReason = std::move(reason);
    return error;
}

// A missing key and a value of another type both read as empty, so callers need only one test.
std::string text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<std::string> countryCode(const nlohmann::json& address) {
    const std::string code = text(address, "country_code");
    // The length is tested first so that both characters exist. The casts matter because isalpha
    // and toupper are undefined for negative char values. "de" passes and becomes "DE", while "d1"
    // and "deu" give none.
    if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
        !std::isalpha(static_cast<unsigned char>(code[1]))) {
        return std::nullopt;
    }
    std::string upper = code;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// "lat" and "lon" come as decimal text; a number is taken too.
double degrees(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return 0;
    if (found->is_number()) return found->get<double>();
    return found->is_string() ? std::strtod(found->get<std::string>().c_str(), nullptr) : 0;
}

}  // namespace

std::variant<Placemark, Error> parse(const nlohmann::json& answer) {
    if (!answer.is_object()) return noResult("the answer is not an object");
    // Tested before the address, so a reply carrying both counts as no result.
    if (answer.contains("error")) {
        const auto& error = answer["error"];
        return noResult(error.is_string() ? error.get<std::string>() : "the service found nothing");
    }
    const auto address = answer.find("address");
    if (address == answer.end() || !address->is_object()) return noResult("the answer has no address");
    auto code = countryCode(*address);
    if (!code) return noResult("the address has no country code");
    Placemark placemark;
    placemark.isoCountryCode = std::move(code);
    placemark.country = text(*address, "country");
    // The order decides: with a town "A" and a municipality "B" the locality is "A". An empty name
    // does not stop the search.
    for (const char* key : {"city", "town", "village", "municipality"}) {
        placemark.locality = text(*address, key);
        if (!placemark.locality.empty()) break;
    }
    placemark.coordinate = {degrees(answer, "lat"), degrees(answer, "lon")};
    return placemark;
}

}  // namespace platform::NominatimReverseAnswer
