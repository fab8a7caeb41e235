#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

enum class ParcelDirection { Receive, Sent };
enum class ParcelStatus { InTransit, ReadyForPickup, Delivered, Notified };

struct ParcelEvent {
    std::string time;  // ISO 8601
    std::string description;
    std::string location;
};

struct ParcelPickupPoint {
    std::string unitNumber;
    std::string countryCode;
    std::string name;
    std::string address;
    std::string postalCode;
    std::string city;
    double latitude = 0;
    double longitude = 0;
};

struct Parcel {
    std::string id;     // the tracking number
    std::string owner;  // the username of the user who receives or sent it
    ParcelDirection direction = ParcelDirection::Receive;
    std::string sender;
    std::string recipient;
    ParcelStatus status = ParcelStatus::InTransit;
    std::optional<std::string> expected;  // ISO date
    std::vector<ParcelEvent> events;
    std::optional<ParcelPickupPoint> pickupPoint;
    double weightKg = 0;
    std::string userKey;  // the parcel's key in the geofence list

    // The object the hosted pages see.
    nlohmann::json pageJson() const;
};

std::string directionName(ParcelDirection direction);
std::optional<ParcelDirection> directionNamed(const std::string& name);
std::string statusName(ParcelStatus status);
std::optional<ParcelStatus> statusNamed(const std::string& name);
// The Norwegian text the pages show for a status.
std::string statusText(ParcelStatus status);

}  // namespace sandbox
