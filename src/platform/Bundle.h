#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/PropertyList.h"

namespace platform {

// The application bundle: one resources directory with the information dictionary
// ("Info.plist", XML or binary) and the resource files, looked up by name.
class Bundle {
public:
    static constexpr const char* infoFileName = "Info.plist";
    static constexpr const char* identifierKey = "CFBundleIdentifier";

    // Reads the information dictionary at once; a missing or unreadable one leaves it empty
    // and keeps the reason in infoDictionaryError().
    explicit Bundle(std::filesystem::path resourcesDir);

    const std::filesystem::path& resourcePath() const { return resourcesDir_; }

    // The information dictionary with the overrides applied.
    nlohmann::json infoDictionary() const;
    const std::string& infoDictionaryError() const { return infoError_; }
    // The value under `key` (an override first), or null.
    nlohmann::json objectForInfoDictionaryKey(const std::string& key) const;
    // Replaces one key of the information dictionary for this run (a program option).
    void setInfoDictionaryOverride(const std::string& key, nlohmann::json value);
    std::optional<std::string> bundleIdentifier() const;

    // The regular file "<name>.<extension>" (just "<name>" when the extension is empty) in the
    // resources directory, or in its subdirectory `directory`. A part that is empty where it
    // must not be, or that holds "/", "\" or "..", finds nothing.
    std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                         const std::string& extension,
                                                         const std::string& directory = {}) const;

    static PropertyList::Result loadPropertyList(const std::filesystem::path& path);

private:
    std::filesystem::path resourcesDir_;
    nlohmann::json info_ = nlohmann::json::object();
    std::string infoError_;
    mutable std::mutex mutex_;
    nlohmann::json overrides_ = nlohmann::json::object();
};

}  // namespace platform
