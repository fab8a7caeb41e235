/*
 * Builds packages from two JSON shapes and passes whole lists to and from the archive. The
 * service's objects carry coordinates as texts and parcel keys inside objects, and are read
 * strictly; archived records carry numbers and plain texts, and are read leniently. The list
 * functions open the archive afresh at each call and keep no copy, so a lookup sees the last
 * successful save.
 */
#include "notifications/GeofencingPackage.h"

#include <algorithm>

#include "notifications/GeofencingArchive.h"
#include "notifications/LeadingDecimal.h"

namespace {

// The pointer leads into the object passed in, so it is valid only while that object lives
// unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// None means the member is absent or not a text. A text that holds no number still counts as
// present and gives 0: "59.91" gives 59.91, "abc" gives 0, and an unquoted 59.91 gives none.
std::optional<double> decimalText(const nlohmann::json& object, const char* key) {
    const auto* value = member(object, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return leadingDecimalValue(value->get_ref<const std::string&>());
}

std::optional<std::string> text(const nlohmann::json& object, const char* key) {
    const auto* value = member(object, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<double> number(const nlohmann::json& object, const char* key) {
    const auto* value = member(object, key);
    if (value == nullptr || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

// The "key" of each parcel entry, in order; none when an entry has no text "key".
std::optional<std::vector<std::string>> userKeys(const nlohmann::json& object) {
    const auto* entries = member(object, GeofencingPackage::packageUserKeysKey);
    if (entries == nullptr || !entries->is_array()) return std::nullopt;
    std::vector<std::string> keys;
    keys.reserve(entries->size());
    for (const auto& entry : *entries) {
        if (!entry.is_object()) return std::nullopt;
        auto key = text(entry, GeofencingPackage::userKeyKey);
        // One bad entry discards the whole list, and initWithAttributes then rejects the record.
        // An empty array is accepted and gives an empty list.
        if (!key) return std::nullopt;
        keys.push_back(std::move(*key));
    }
    return keys;
}

// The list is taken whole or replaced whole: ["a", 5] gives one empty key, not "a". An empty array
// passes the check, since all_of is true for no elements, and stays empty.
std::vector<std::string> archivedUserKeys(const nlohmann::json& archived) {
    const auto* keys = member(archived, GeofencingPackage::packageUserKeysKey);
    const bool listOfTexts = keys != nullptr && keys->is_array() &&
                             std::all_of(keys->begin(), keys->end(), [](const auto& key) { return key.is_string(); });
    if (!listOfTexts) return {std::string()};
    return keys->get<std::vector<std::string>>();
}

}  // namespace

GeofencingPackage::GeofencingPackage(double latitude, double longitude, std::string locationId,
                                     std::vector<std::string> packageUserKeys, double radius)
    : latitude_(latitude),
      longitude_(longitude),
      locationId_(std::move(locationId)),
      packageUserKeys_(std::move(packageUserKeys)),
      radius_(radius) {}

std::optional<GeofencingPackage> GeofencingPackage::initWithAttributes(const nlohmann::json& attributes) {
    if (!attributes.is_object()) return std::nullopt;
    auto latitude = decimalText(attributes, latitudeKey);
    auto longitude = decimalText(attributes, longitudeKey);
    auto locationId = text(attributes, locationIdKey);
    auto keys = userKeys(attributes);
    auto radius = number(attributes, radiusKey);
    // All members are required here, unlike in initWithCoder, so a partly described pickup point
    // never becomes a package with a made-up position.
    if (!latitude || !longitude || !locationId || !keys || !radius) return std::nullopt;
    return GeofencingPackage(*latitude, *longitude, std::move(*locationId), std::move(*keys), *radius);
}

std::optional<GeofencingPackage> GeofencingPackage::initWithCoder(const nlohmann::json& archived) {
    if (!archived.is_object()) return std::nullopt;
    auto locationId = text(archived, locationIdKey);
    // The identifier is the one member without a fallback, because regions and lookups are matched
    // by it.
    if (!locationId) return std::nullopt;
    return GeofencingPackage(number(archived, latitudeKey).value_or(0), number(archived, longitudeKey).value_or(0),
                             std::move(*locationId), archivedUserKeys(archived),
                             number(archived, radiusKey).value_or(0));
}

// Writes the shape initWithCoder reads. initWithAttributes would refuse it, since the coordinates
// are numbers here and the keys plain texts.
nlohmann::json GeofencingPackage::encodeWithCoder() const {
    // The JSON library makes an object of this list only because each element is a pair that
    // starts with a text; one element of another form would turn it into an array.
    return {{latitudeKey, latitude_},
            {longitudeKey, longitude_},
            {locationIdKey, locationId_},
            {packageUserKeysKey, packageUserKeys_},
            {radiusKey, radius_}};
}

std::optional<std::vector<GeofencingPackage>> GeofencingPackage::allStoredGeofencingPackages() {
    return GeofencingArchive::inDataDirectory().load();
}

// Reads the whole archive at each call and returns a copy of the match. No archive and no match
// both give none.
std::optional<GeofencingPackage> GeofencingPackage::geofencingPackageWithLocationId(const std::string& locationId) {
    const auto packages = allStoredGeofencingPackages();
    if (!packages) return std::nullopt;
    for (const auto& package : *packages) {
        if (package.locationId() == locationId) return package;
    }
    return std::nullopt;
}

void GeofencingPackage::persistentSave(const std::vector<GeofencingPackage>& packages) {
    // A failed write is reported to the debug log by the archive and changes nothing else.
    GeofencingArchive::inDataDirectory().save(packages);
}
