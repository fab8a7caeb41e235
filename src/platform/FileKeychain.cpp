/*
 * Holds the items in memory and mirrors them to a JSON file. The constructor prepares the
 * directory and loads the file into items_; reads are then served from memory alone. A change
 * edits a copy of the map and passes it to store(), which writes the file first and takes over the
 * copy only on success, so a failed write leaves the previous items in place.
 */
#include "platform/FileKeychain.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/ByteEncoding.h"

namespace platform {
namespace {

// Creates the directory with mode 0700 when it is missing (its parents as usual) and warns
// when an existing one is open to other users.
void preparePrivateDirectory(const std::filesystem::path& directory, const JsonObjectFile::Logger& log) {
    auto report = [&](const std::string& message) {
        if (log) log(message);
    };
    std::error_code error;
    // The error is not looked at here: if the parent is still missing, the mkdir below fails and
    // its errno is reported.
    if (directory.has_parent_path()) std::filesystem::create_directories(directory.parent_path(), error);
    if (::mkdir(directory.c_str(), 0700) == 0) return;
    if (errno != EEXIST) {
        report("cannot create " + directory.string() + ": " + std::strerror(errno));
        return;
    }
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        report(directory.string() + " is not a directory");
    } else if ((info.st_mode & 077) != 0) {
        report(directory.string() + " is accessible to other users");
    }
}

// Run by load() before the constructor decodes the values, which is why the constructor can
// dereference each decoded result without a check.
bool holdsOnlyBase64(const nlohmann::json& object) {
    for (const auto& item : object) {
        if (!item.is_string() || !ByteEncoding::fromBase64(item.get_ref<const std::string&>())) return false;
    }
    return true;
}

}  // namespace

FileKeychain::FileKeychain(std::filesystem::path directory, Logger logger)
    : file_(directory / fileName, 0600, logger) {
    preparePrivateDirectory(directory, logger);
    nlohmann::json stored = file_.load(holdsOnlyBase64);
    for (const auto& [key, value] : stored.items()) {
        items_[key] = *ByteEncoding::fromBase64(value.get_ref<const std::string&>());
    }
}

// The caller must hold mutex_, which is not recursive and so cannot be taken again here.
bool FileKeychain::store(Items items) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, bytes] : items) object[key] = ByteEncoding::base64(bytes);
    if (!file_.save(object)) return false;
    items_ = std::move(items);
    return true;
}

bool FileKeychain::setData(const std::string& key, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    Items items = items_;
    items[key] = bytes;
    return store(std::move(items));
}

std::optional<std::string> FileKeychain::data(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = items_.find(key);
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

bool FileKeychain::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!items_.contains(key)) return true;
    Items items = items_;
    items.erase(key);
    return store(std::move(items));
}

bool FileKeychain::removeAll() {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return true;
    return store({});
}

}  // namespace platform
