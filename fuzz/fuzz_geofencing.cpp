// Feeds arbitrary bytes to the geofencing records: as the tracking service's geofence list and
// as the archive file. Every package the list makes, and every record the archive keeps,
// survives a save and a fresh load unchanged; an archive that cannot be read loads as none.
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "notifications/GeofencingArchive.h"
#include "services/TrakkoAnswers.h"
#include "support/FuzzCheck.h"

namespace {

constexpr const char* target = "fuzz_geofencing";

std::filesystem::path emptyDirectory() {
    const auto directory = fuzz::environment().dataDirectory() / "fuzz_geofencing";
    std::filesystem::create_directories(directory);
    fuzz::clear(directory);
    return directory;
}

void requireKept(const GeofencingArchive& archive, const std::vector<GeofencingPackage>& packages) {
    fuzz::require(archive.save(packages), target, "the archive writes its file");
    const auto loaded = archive.load();
    fuzz::require(loaded && *loaded == packages, target, "saved packages load unchanged");
}

void asList(const std::string& bytes, const GeofencingArchive& archive) {
    const auto value = nlohmann::json::parse(bytes, nullptr, false);
    if (value.is_discarded()) return;
    const auto packages = TrakkoAnswers::geofencingPackages(value);
    fuzz::require(!packages || value.is_array(), target, "only a list makes packages");
    if (packages) requireKept(archive, *packages);
}

void asArchive(const std::string& bytes, const GeofencingArchive& archive) {
    std::ofstream(archive.path(), std::ios::binary) << bytes;
    const auto loaded = archive.load();
    if (loaded) requireKept(archive, *loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::text(data, size);
    const GeofencingArchive archive(emptyDirectory() / GeofencingArchive::fileName);
    asList(bytes, archive);
    fuzz::clear(archive.path().parent_path());
    asArchive(bytes, archive);
    return 0;
}
