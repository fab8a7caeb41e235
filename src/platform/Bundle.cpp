/*
 * Looks up settings and resource files under one directory. The dictionary is loaded in the
 * constructor and not changed by later calls, so it is read without a lock; overrides set during
 * the run live in a separate object under the mutex and win over it. Resource lookups check each
 * name part before building a path from it.
 */
#include "platform/Bundle.h"

#include <system_error>

namespace platform {
namespace {

// A single path component that cannot leave the directory it is looked up in.
bool isPlainComponent(const std::string& part) {
    // ".." is refused anywhere, so "a..b" fails too, and a NUL would cut the path short in system
    // calls. An empty part passes; the caller decides where that is allowed.
    return part.find('/') == std::string::npos && part.find('\\') == std::string::npos &&
           part.find("..") == std::string::npos && part.find('\0') == std::string::npos && part != ".";
}

}  // namespace

Bundle::Bundle(std::filesystem::path resourcesDir) : resourcesDir_(std::move(resourcesDir)) {
    PropertyList::Result info = loadPropertyList(resourcesDir_ / infoFileName);
    // A failed load leaves info_ an empty object, so lookups still work and give null unless
    // overridden.
    if (!info.ok()) {
        infoError_ = info.error;
    } else if (!info.value.is_object()) {
        infoError_ = (resourcesDir_ / infoFileName).string() + " does not hold a dictionary";
    } else {
        info_ = std::move(info.value);
    }
}

nlohmann::json Bundle::infoDictionary() const {
    nlohmann::json merged = info_;
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : overrides_.items()) merged[key] = value;
    return merged;
}

nlohmann::json Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    {
        std::lock_guard lock(mutex_);
        // The value is copied while the lock is held, because another thread may replace it right
        // afterwards.
        if (auto found = overrides_.find(key); found != overrides_.end()) return *found;
    }
    auto found = info_.find(key);
    return found == info_.end() ? nlohmann::json() : *found;
}

void Bundle::setInfoDictionaryOverride(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    overrides_[key] = std::move(value);
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    nlohmann::json identifier = objectForInfoDictionaryKey(identifierKey);
    if (!identifier.is_string()) return std::nullopt;
    return identifier.get<std::string>();
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& extension,
                                                             const std::string& directory) const {
    if (name.empty() || !isPlainComponent(name) || !isPlainComponent(extension) ||
        !isPlainComponent(directory)) {
        return std::nullopt;
    }
    std::filesystem::path path = directory.empty() ? resourcesDir_ : resourcesDir_ / directory;
    // The extension is appended as text, so "a.b" with "png" gives "a.b.png"; replace_extension
    // would give "a.png".
    path /= extension.empty() ? name : name + "." + extension;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

PropertyList::Result Bundle::loadPropertyList(const std::filesystem::path& path) {
    return PropertyList::load(path);
}

}  // namespace platform
