#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "pickup/ServiceCountry.h"
#include "platform/location/Location.h"
#include "platform/net/Error.h"
#include "platform/net/HttpSession.h"

namespace platform {
class MainQueue;
}

// The client of the carrier's pickup-point service: the points nearest a position, those
// matching a search text near it, and one point by identifier, in the family of addresses of
// a service country. Answers are handed over as parsed, unchecked. Main thread; continuations
// run there, posted, exactly one of them once.
class RVNPickupPointAPIClient {
public:
    using Success = std::function<void(const nlohmann::json& answer)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static constexpr int numberOfResponses = 50;

    RVNPickupPointAPIClient(platform::MainQueue& queue, const std::string& pickupPointURL);
    // Its base address is the build setting "pickupPointURL", read on first use.
    static RVNPickupPointAPIClient& sharedClient();

    // "<family>/location/<latitude>/<longitude>.json", each printed with "%f" after narrowing
    // to single precision.
    static std::string createLocationPathWithLongitude(float longitude, float latitude);
    static std::string createLocationPathWithLongitudeDK(float longitude, float latitude);
    static std::string createLocationPathWithLongitudeSE(float longitude, float latitude);
    static std::string locationPath(ServiceCountry country, float longitude, float latitude);
    // "<family>/id/<identifier>.json" with the identifier as one percent-encoded path segment.
    static std::string identifierPath(ServiceCountry country, const std::string& identifier);

    void startGettingNearestLocationsWithUserLocationLongitude(float longitude, float latitude, Success success, Failure failure);
    void startGettingNearestLocationsWithUserLocationLongitudeDK(float longitude, float latitude, Success success, Failure failure);
    void startGettingNearestLocationsWithUserLocationLongitudeSE(float longitude, float latitude, Success success, Failure failure);
    void startGettingLocationWithSearchTerm(const std::string& term, platform::LocationCoordinate2D userLocation, Success success, Failure failure);
    void startGettingDKLocationWithSearchTerm(const std::string& term, platform::LocationCoordinate2D userLocation, Success success, Failure failure);
    void startGettingSELocationWithSearchTerm(const std::string& term, platform::LocationCoordinate2D userLocation, Success success, Failure failure);
    void startGettingPickupPointWithID(const std::string& identifier, Success success, Failure failure);
    void startGettingDKPickupPointWithID(const std::string& identifier, Success success, Failure failure);
    void startGettingSEPickupPointWithID(const std::string& identifier, Success success, Failure failure);

    // The same operations by service country.
    void nearest(ServiceCountry country, float longitude, float latitude, Success success, Failure failure);
    void search(ServiceCountry country, const std::string& term, platform::LocationCoordinate2D userLocation, Success success, Failure failure);
    void pickupPoint(ServiceCountry country, const std::string& identifier, Success success, Failure failure);

private:
    void get(std::string path, nlohmann::ordered_json query, Success success, Failure failure);

    platform::HttpSession session_;
};
