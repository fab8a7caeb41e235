#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One pickup point where at least one of the user's parcels waits: the centre and radius of the
// region in which the user is reminded, the location's identifier (also the region's), and the
// keys of the parcels waiting there. Read-only once made.
class GeofencingPackage {
public:
    struct Coordinate {
        double latitude = 0;
        double longitude = 0;
        bool operator==(const Coordinate&) const = default;
    };

    // Members of the tracking service's objects and of the archived records.
    static constexpr const char* latitudeKey = "latitude";
    static constexpr const char* longitudeKey = "longitude";
    static constexpr const char* locationIdKey = "locationId";
    static constexpr const char* packageUserKeysKey = "packageUserKeys";
    static constexpr const char* radiusKey = "radiusInMeter";
    static constexpr const char* userKeyKey = "key";

    GeofencingPackage(double latitude, double longitude, std::string locationId,
                      std::vector<std::string> packageUserKeys, double radius);

    // The record an object of the tracking service's list describes; none when a member is
    // missing or of another type, or a parcel entry has no "key".
    static std::optional<GeofencingPackage> initWithAttributes(const nlohmann::json& attributes);
    // The record an archived object holds; none without a "locationId". Absent numbers read as
    // 0, absent or malformed keys as one empty key.
    static std::optional<GeofencingPackage> initWithCoder(const nlohmann::json& archived);
    nlohmann::json encodeWithCoder() const;

    // The archive "geofencing.archive" in the application's data directory.
    // The archived list; none when there is no archive, or it cannot be read.
    static std::optional<std::vector<GeofencingPackage>> allStoredGeofencingPackages();
    // The first archived record with exactly that location identifier.
    static std::optional<GeofencingPackage> geofencingPackageWithLocationId(const std::string& locationId);
    // Replaces the archive with the list; a failed write leaves the previous archive.
    static void persistentSave(const std::vector<GeofencingPackage>& packages);

    double latitude() const { return latitude_; }
    double longitude() const { return longitude_; }
    const std::string& locationId() const { return locationId_; }
    const std::vector<std::string>& packageUserKeys() const { return packageUserKeys_; }
    double radius() const { return radius_; }
    Coordinate coordinate() const { return {latitude_, longitude_}; }

    bool operator==(const GeofencingPackage&) const = default;

private:
    double latitude_;
    double longitude_;
    std::string locationId_;
    std::vector<std::string> packageUserKeys_;
    double radius_;
};
