#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "notifications/GeofencingPackage.h"
#include "platform/JsonObjectFile.h"

// The file that keeps the monitored geofencing packages across launches: a keyed archive in
// JSON, {"root": [record, ...]}, each record under the keys of `GeofencingPackage`, replaced
// whole and atomically at every save.
class GeofencingArchive {
public:
    static constexpr const char* fileName = "geofencing.archive";
    static constexpr const char* rootKey = "root";

    explicit GeofencingArchive(std::filesystem::path path);

    // The archive in the current environment's data directory.
    static GeofencingArchive inDataDirectory();

    const std::filesystem::path& path() const { return file_.path(); }

    // The archived list; none when there is no file. A file that cannot be read is set aside
    // (and reported to the debug log) and reads as none. Records without a location
    // identifier are skipped.
    std::optional<std::vector<GeofencingPackage>> load() const;
    // Replaces the file; false (reported to the debug log) when it could not be written.
    bool save(const std::vector<GeofencingPackage>& packages) const;

private:
    platform::JsonObjectFile file_;
};
