#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"

namespace platform {

// A JSON object kept whole in one AtomicFile. Loading never fails: a missing file gives an
// empty object; an unreadable or corrupt one is moved aside, reported to the logger (by path
// and reason, never by content) and replaced by an empty object.
class JsonObjectFile {
public:
    using Logger = std::function<void(std::string)>;
    // Extra checks on a parsed object; false treats the file as corrupt.
    using Validator = std::function<bool(const nlohmann::json&)>;

    JsonObjectFile(std::filesystem::path path, mode_t mode, Logger logger);

    const std::filesystem::path& path() const { return file_.path(); }

    nlohmann::json load(const Validator& valid = {}) const;
    // Writes the object; false (and a report to the logger) when it could not be written.
    // Text that is not UTF-8 is written with replacement characters.
    [[nodiscard]] bool save(const nlohmann::json& object) const;

private:
    nlohmann::json setAside(const std::string& reason) const;
    void report(const std::string& message) const;

    AtomicFile file_;
    Logger logger_;
};

}  // namespace platform
