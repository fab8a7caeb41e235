/*
 * Keeps the package list as one JSON object with an array under the root key, and reads it back
 * record by record. Loading passes the shape check to the file object and repeats it on the
 * result, so a missing root array gives no list while an empty array gives an empty one.
 */
#include "notifications/GeofencingArchive.h"

#include "platform/Environment.h"
#include "services/DebugLog.h"

namespace {

constexpr mode_t archiveMode = 0600;
constexpr const char* reportFormat = "GeofencingArchive %@";

// On a value that is not an object, find gives end(), so a null fails here without an exception.
bool hasRootList(const nlohmann::json& object) {
    const auto root = object.find(GeofencingArchive::rootKey);
    return root != object.end() && root->is_array();
}

}  // namespace

GeofencingArchive::GeofencingArchive(std::filesystem::path path)
    : file_(std::move(path), archiveMode,
            [](const std::string& message) { RVN_DLOG(reportFormat, message); }) {}

GeofencingArchive GeofencingArchive::inDataDirectory() {
    return GeofencingArchive(platform::Environment::current().dataDirectory() / fileName);
}

std::optional<std::vector<GeofencingPackage>> GeofencingArchive::load() const {
    const nlohmann::json archive = file_.load(hasRootList);
    // Also protects archive.at below, which throws when the key is absent.
    if (!hasRootList(archive)) return std::nullopt;
    std::vector<GeofencingPackage> packages;
    for (const auto& record : archive.at(rootKey)) {
        if (auto package = GeofencingPackage::initWithCoder(record)) packages.push_back(std::move(*package));
    }
    return packages;
}

bool GeofencingArchive::save(const std::vector<GeofencingPackage>& packages) const {
    nlohmann::json records = nlohmann::json::array();
    for (const auto& package : packages) records.push_back(package.encodeWithCoder());
    return file_.save({{rootKey, std::move(records)}});
}
