#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One small file that is only ever replaced whole: a write goes to a fresh temporary file
// beside it (created with the file's mode from the start), is flushed to disk, renamed over
// the file and the directory is flushed, so a crash leaves either the old or the new content.
class AtomicFile {
public:
    struct Contents {
        enum class State { missing, read, unreadable };
        State state = State::missing;
        std::string bytes;
        std::string error;  // why it is unreadable; names the file, never its content
    };

    static constexpr std::size_t defaultMaxBytes = 16 * 1024 * 1024;

    AtomicFile(std::filesystem::path path, mode_t mode);

    const std::filesystem::path& path() const { return path_; }

    // The whole file; larger than `maxBytes` or not a regular file counts as unreadable.
    Contents read(std::size_t maxBytes = defaultMaxBytes) const;
    // Replaces the file; the error text on failure (the old content is then untouched).
    [[nodiscard]] std::optional<std::string> write(std::string_view bytes) const;
    // Removes temporary files that a crashed write left beside the file; call it before the
    // first write, while no other writer of the same file is active.
    void removeStaleTemporaries() const;
    // The same for every atomic file in the directory and the directories below it: files
    // named "<name>.tmp-" and 16 hex digits. Call it at start-up, before any write.
    static void removeStaleTemporariesIn(const std::filesystem::path& directory);
    // Renames the file to "<name>.corrupt-<UTC timestamp>" (plus "-<n>" when taken) and
    // returns the new path; nothing when it could not be moved.
    std::optional<std::filesystem::path> moveAside() const;

private:
    std::string temporaryPrefix() const;

    std::filesystem::path path_;
    mode_t mode_;
};

}  // namespace platform
