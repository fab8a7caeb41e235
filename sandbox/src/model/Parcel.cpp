/*
 * Turns a parcel into the JSON object for the pages and converts directions and statuses to and
 * from their names. pageJson() writes the same names that directionNamed() and statusNamed()
 * accept. The status names sit in one table that is read both ways, while the display texts have
 * their own switch, so a new status needs an entry in both.
 */
#include "model/Parcel.h"

#include <array>
#include <utility>

namespace sandbox {
namespace {

// The size is fixed, so a new row also means raising the 4.
constexpr std::array<std::pair<ParcelStatus, const char*>, 4> kStatusNames{{
    {ParcelStatus::InTransit, "in_transit"},
    {ParcelStatus::ReadyForPickup, "ready_for_pickup"},
    {ParcelStatus::Delivered, "delivered"},
    {ParcelStatus::Notified, "notified"},
}};

nlohmann::json pickupPointJson(const ParcelPickupPoint& point) {
    return {
        {"unitNumber", point.unitNumber}, {"countryCode", point.countryCode}, {"name", point.name},
        {"address", point.address},       {"postalCode", point.postalCode},   {"city", point.city},
        {"latitude", point.latitude},     {"longitude", point.longitude}};
}

}  // namespace

// The owner and userKey are not included in the result.
nlohmann::json Parcel::pageJson() const {
    nlohmann::json eventList = nlohmann::json::array();
    for (const auto& event : events) {
        eventList.push_back({{"time", event.time},
                             {"description", event.description},
                             {"location", event.location}});
    }
    // "expected" and "pickupPoint" are always present and null when empty. Both branches of each
    // conditional are wrapped as json because they need a common type.
    return {{"id", id},
            {"direction", directionName(direction)},
            {"sender", sender},
            {"recipient", recipient},
            {"status", statusName(status)},
            {"statusText", statusText(status)},
            {"expected", expected ? nlohmann::json(*expected) : nlohmann::json(nullptr)},
            {"events", std::move(eventList)},
            {"pickupPoint", pickupPoint ? pickupPointJson(*pickupPoint) : nlohmann::json(nullptr)},
            {"weightKg", weightKg}};
}

std::string directionName(ParcelDirection direction) {
    return direction == ParcelDirection::Receive ? "receive" : "sent";
}

// Matching is exact and case-sensitive: "Sent" gives an empty result.
std::optional<ParcelDirection> directionNamed(const std::string& name) {
    if (name == "receive") return ParcelDirection::Receive;
    if (name == "sent") return ParcelDirection::Sent;
    return std::nullopt;
}

std::string statusName(ParcelStatus status) {
    for (const auto& [s, name] : kStatusNames) {
        if (s == status) return name;
    }
    // Reached only by a status that has no row in the table.
    return "in_transit";
}

// Unknown text gives an empty result, with no default status as in statusName().
std::optional<ParcelStatus> statusNamed(const std::string& name) {
    for (const auto& [status, n] : kStatusNames) {
        if (name == n) return status;
    }
    return std::nullopt;
}

std::string statusText(ParcelStatus status) {
    // With no default case, compilers can warn when an enumerator is not handled.
    switch (status) {
        case ParcelStatus::InTransit:
            return "Sendingen er på vei";
        case ParcelStatus::ReadyForPickup:
            return "Klar til henting";
        case ParcelStatus::Delivered:
            return "Utlevert";
        case ParcelStatus::Notified:
            return "Mottaker er varslet";
    }
    return "";
}

}  // namespace sandbox
