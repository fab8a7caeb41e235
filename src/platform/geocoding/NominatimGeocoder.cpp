/*
 * Sends a position as a GET query and reports through the completion what NominatimReverseAnswer
 * reads from the reply. One session, set up in the constructor with the main queue, serves all
 * requests. A reply without a usable placemark reaches the caller in the same way as a failed
 * transfer, as an error with no placemarks.
 */
#include "platform/geocoding/NominatimGeocoder.h"

#include <cstdio>

#include "platform/Environment.h"
#include "platform/geocoding/NominatimReverseAnswer.h"

namespace platform {
namespace {

// Fixed notation avoids an exponent for small values: 0.00001 becomes "0.0000100". Seven decimals
// of a degree are about a centimetre of latitude.
std::string degreesText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", value);
    return text;
}

}  // namespace

NominatimGeocoder::NominatimGeocoder(const std::string& serviceAddress) : reverseAddress_(serviceAddress) {
    HttpSession::Options options;
    options.timeoutSeconds = 20;
    session_ = std::make_unique<HttpSession>(Environment::current().mainQueue(), options);
    session_->setDefaultHeader("Accept", "application/json");
}

void NominatimGeocoder::reverseGeocode(const Location& location, Completion completion) {
    nlohmann::ordered_json query = {{"format", "jsonv2"},
                                    {"lat", degreesText(location.coordinate.latitude)},
                                    {"lon", degreesText(location.coordinate.longitude)}};
    // Each callback holds its own copy of the completion, since either may be the one that reports
    // the outcome.
    session_->sendForJson(
        HttpSession::Request::get(reverseAddress_, std::move(query)),
        [completion](const HttpTaskPtr&, const nlohmann::json& answer) {
            auto parsed = NominatimReverseAnswer::parse(answer);
            if (auto* placemark = std::get_if<Placemark>(&parsed)) {
                completion({*placemark}, std::nullopt);
            } else {
                completion({}, std::get<Error>(parsed));
            }
        },
        [completion](const HttpTaskPtr&, const Error& error) { completion({}, error); });
}

}  // namespace platform
