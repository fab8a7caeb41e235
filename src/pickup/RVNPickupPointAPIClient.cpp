/*
 * Translates three kinds of request, nearest points, text search and lookup by identifier, into
 * GET requests whose path starts with the segment of a service country. The methods named for a
 * country only fix that country and pass on to nearest(), search() or pickupPoint(), which build
 * the path and query and all end in get(). The session is the only state, so requests do not
 * depend on one another or on an order of calls.
 */
#include "pickup/RVNPickupPointAPIClient.h"

#include <cstdio>

#include "app/BuildSettings.h"
#include "platform/Environment.h"
#include "platform/net/Url.h"
#include "services/DebugLog.h"

namespace {

// Six decimals follow the point, but single precision limits what they mean: 59.9139 is printed as
// 59.913898.
std::string printed(float degrees) {
    // Large enough for any float: the greatest has 39 digits before the point, which with sign,
    // point, six decimals and terminator makes 48 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(degrees));
    return text;
}

platform::HttpSession::Options sessionOptions(const std::string& pickupPointURL) {
    platform::HttpSession::Options options;
    options.baseAddress = pickupPointURL;
    return options;
}

}  // namespace

RVNPickupPointAPIClient::RVNPickupPointAPIClient(platform::MainQueue& queue, const std::string& pickupPointURL)
    : session_(queue, sessionOptions(pickupPointURL)) {
    // Set once on the session, so get() adds no header of its own.
    session_.setDefaultHeader("Accept", "application/json");
}

// The instance is obtained through the current environment rather than a function-local static,
// and its queue comes from that same environment.
RVNPickupPointAPIClient& RVNPickupPointAPIClient::sharedClient() {
    auto& environment = platform::Environment::current();
    return environment.shared<RVNPickupPointAPIClient>([&environment] {
        return std::make_unique<RVNPickupPointAPIClient>(environment.mainQueue(), BuildSettings::required(BuildSettings::pickupPointURL));
    });
}

// The parameters put longitude first but the path puts latitude first. Both are floats, so the
// compiler does not notice a swap: longitude 10.75 and latitude 59.5 must end in
// "/location/59.500000/10.750000.json".
std::string RVNPickupPointAPIClient::locationPath(ServiceCountry country, float longitude, float latitude) {
    return std::string(ServiceCountries::pathSegment(country)) + "/location/" + printed(latitude) + "/" + printed(longitude) + ".json";
}

// A name without a country suffix means Norway, here and in the request methods below.
std::string RVNPickupPointAPIClient::createLocationPathWithLongitude(float longitude, float latitude) {
    return locationPath(ServiceCountry::norway, longitude, latitude);
}

std::string RVNPickupPointAPIClient::createLocationPathWithLongitudeDK(float longitude, float latitude) {
    return locationPath(ServiceCountry::denmark, longitude, latitude);
}

std::string RVNPickupPointAPIClient::createLocationPathWithLongitudeSE(float longitude, float latitude) {
    return locationPath(ServiceCountry::sweden, longitude, latitude);
}

// Only the identifier is encoded, so a slash or question mark inside it cannot split the path or
// begin a query.
std::string RVNPickupPointAPIClient::identifierPath(ServiceCountry country, const std::string& identifier) {
    return std::string(ServiceCountries::pathSegment(country)) + "/id/" + platform::Url::encodePathSegment(identifier) + ".json";
}

// The limit of 50 points goes along as a query member; it is the same for each country and for
// text searches.
void RVNPickupPointAPIClient::nearest(ServiceCountry country, float longitude, float latitude, Success success, Failure failure) {
    get(locationPath(country, longitude, latitude), {{"numberOfResponses", numberOfResponses}}, std::move(success), std::move(failure));
}

// The position is part of the path even when searching by text, so a caller must supply one. It
// comes in double precision and is narrowed here, which gives the same path as nearest() for the
// same place. The ordered JSON type keeps the search text ahead of the limit in the query.
void RVNPickupPointAPIClient::search(ServiceCountry country, const std::string& term, platform::LocationCoordinate2D userLocation,
                                     Success success, Failure failure) {
    const auto longitude = static_cast<float>(userLocation.longitude);
    const auto latitude = static_cast<float>(userLocation.latitude);
    get(locationPath(country, longitude, latitude), {{"searchForText", term}, {"numberOfResponses", numberOfResponses}},
        std::move(success), std::move(failure));
}

// Sends no limit, since the path already names a single point.
void RVNPickupPointAPIClient::pickupPoint(ServiceCountry country, const std::string& identifier, Success success, Failure failure) {
    get(identifierPath(country, identifier), nullptr, std::move(success), std::move(failure));
}

void RVNPickupPointAPIClient::startGettingNearestLocationsWithUserLocationLongitude(float longitude, float latitude, Success success, Failure failure) {
    nearest(ServiceCountry::norway, longitude, latitude, std::move(success), std::move(failure));
}

void RVNPickupPointAPIClient::startGettingNearestLocationsWithUserLocationLongitudeDK(float longitude, float latitude, Success success, Failure failure) {
    nearest(ServiceCountry::denmark, longitude, latitude, std::move(success), std::move(failure));
}

void RVNPickupPointAPIClient::startGettingNearestLocationsWithUserLocationLongitudeSE(float longitude, float latitude, Success success, Failure failure) {
    nearest(ServiceCountry::sweden, longitude, latitude, std::move(success), std::move(failure));
}

void RVNPickupPointAPIClient::startGettingLocationWithSearchTerm(const std::string& term, platform::LocationCoordinate2D userLocation,
                                                                 Success success, Failure failure) {
    search(ServiceCountry::norway, term, userLocation, std::move(success), std::move(failure));
}

void RVNPickupPointAPIClient::startGettingDKLocationWithSearchTerm(const std::string& term, platform::LocationCoordinate2D userLocation,
                                                                   Success success, Failure failure) {
    search(ServiceCountry::denmark, term, userLocation, std::move(success), std::move(failure));
}

void RVNPickupPointAPIClient::startGettingSELocationWithSearchTerm(const std::string& term, platform::LocationCoordinate2D userLocation,
                                                                   Success success, Failure failure) {
    search(ServiceCountry::sweden, term, userLocation, std::move(success), std::move(failure));
}

// The identifier is text here although RVNPickupPoint stores a number, so callers convert it
// first, as the detail screen does with std::to_string.
void RVNPickupPointAPIClient::startGettingPickupPointWithID(const std::string& identifier, Success success, Failure failure) {
    pickupPoint(ServiceCountry::norway, identifier, std::move(success), std::move(failure));
}

void RVNPickupPointAPIClient::startGettingDKPickupPointWithID(const std::string& identifier, Success success, Failure failure) {
    pickupPoint(ServiceCountry::denmark, identifier, std::move(success), std::move(failure));
}

void RVNPickupPointAPIClient::startGettingSEPickupPointWithID(const std::string& identifier, Success success, Failure failure) {
    pickupPoint(ServiceCountry::sweden, identifier, std::move(success), std::move(failure));
}

// The one place where requests leave the client. Either continuation may be empty, and the detail
// screen does pass an empty failure handler; the tests in the lambdas are needed because calling
// an empty std::function throws. The lambdas own the continuations and do not capture the client.
void RVNPickupPointAPIClient::get(std::string path, nlohmann::ordered_json query, Success success, Failure failure) {
    // Logged first because the path is moved into the request below and must not be read
    // afterwards.
    RVN_DLOG("RVNPickupPointAPIClient GET %@", path);
    session_.sendForJson(
        platform::HttpSession::Request::get(std::move(path), std::move(query)),
        [success = std::move(success)](const platform::HttpTaskPtr&, const nlohmann::json& answer) {
            if (success) success(answer);
        },
        [failure = std::move(failure)](const platform::HttpTaskPtr&, const platform::Error& error) {
            if (failure) failure(error);
        });
}
