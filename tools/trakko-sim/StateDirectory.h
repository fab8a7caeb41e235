#pragma once

#include <filesystem>
#include <optional>

namespace sim {

// Where one console session keeps the application's settings, keychain file, geofencing
// archive and logs: the given directory (kept, so that a later run there is a relaunch), or a
// fresh temporary one removed with this object.
class StateDirectory {
public:
    // Throws std::runtime_error when the directory cannot be made.
    explicit StateDirectory(const std::optional<std::filesystem::path>& given);
    ~StateDirectory();
    StateDirectory(const StateDirectory&) = delete;
    StateDirectory& operator=(const StateDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool isTemporary() const { return temporary_; }

private:
    std::filesystem::path path_;
    bool temporary_ = false;
};

}  // namespace sim
