/*
 * Reads, replaces and sets aside a single file by path. A write runs in a fixed order: create a
 * randomly named temporary beside the target, write, flush, close, rename, then flush the
 * directory. The naming scheme of the temporaries links writing to the two cleanup functions,
 * which recognise leftovers by name. Failed system calls in reading and writing are turned into
 * text from errno and handed to the caller.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/SecureRandom.h"

namespace platform {
namespace {

// Uses errno, so call it directly after the failing system call, before another call can replace
// the value.
std::string failure(const std::string& step, const std::filesystem::path& path) {
    return step + " " + path.string() + ": " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports whether the kernel accepted every pending write.
    bool close() {
        // Forgetting the descriptor first keeps the destructor from closing the same number again,
        // when it may already belong to another file.
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    // The kernel may take only part of the bytes, so each round drops what was accepted and offers
    // the rest.
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// A rename changes the directory, not the file, so it is sure to survive a power loss only once
// the directory itself is flushed.
std::optional<std::string> syncDirectory(const std::filesystem::path& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return failure("cannot open directory", directory);
    if (::fsync(dir.get()) != 0) return failure("cannot flush directory", directory);
    return std::nullopt;
}

std::string utcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Changing the mark or the digit count makes isTemporaryName miss leftovers named under the old
// scheme.
constexpr std::string_view temporaryMark = ".tmp-";
constexpr std::size_t temporaryDigits = 16;

// "<name>.tmp-" and the random digits of a write that did not finish.
bool isTemporaryName(std::string_view name) {
    // The mark has 5 characters and the suffix 16, so a match needs at least 22: one for the
    // file's own name. This also keeps the subtractions below from wrapping around.
    if (name.size() <= temporaryMark.size() + temporaryDigits) return false;
    const auto digits = name.substr(name.size() - temporaryDigits);
    return name.substr(name.size() - temporaryDigits - temporaryMark.size(), temporaryMark.size()) == temporaryMark &&
           digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::filesystem::path directoryOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path, mode_t mode) : path_(std::move(path)), mode_(mode) {}

std::string AtomicFile::temporaryPrefix() const { return path_.filename().string() + std::string(temporaryMark); }

AtomicFile::Contents AtomicFile::read(std::size_t maxBytes) const {
    Contents contents;
    Descriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist
        // either. The state is still missing here.
        if (errno == ENOENT || errno == ENOTDIR) return contents;  // no such file
        contents.state = Contents::State::unreadable;
        contents.error = failure("cannot open", path_);
        return contents;
    }
    // From here on each early return reports unreadable; only reaching the end of the file changes
    // the state to read.
    contents.state = Contents::State::unreadable;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        contents.error = failure("cannot inspect", path_);
        return contents;
    }
    if (!S_ISREG(info.st_mode)) {
        contents.error = path_.string() + " is not a regular file";
        return contents;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        contents.error = path_.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return contents;
    }
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            contents.bytes.clear();
            contents.error = failure("cannot read", path_);
            return contents;
        }
        if (got == 0) break;
        contents.bytes.append(buffer, static_cast<std::size_t>(got));
        // The size from fstat is a snapshot and the file may grow meanwhile, so the limit is
        // applied again to the bytes received. Partial content is cleared, so an unreadable result
        // carries none.
        if (contents.bytes.size() > maxBytes) {
            contents.bytes.clear();
            contents.error = path_.string() + " grew beyond " + std::to_string(maxBytes) + " bytes";
            return contents;
        }
    }
    contents.state = Contents::State::read;
    return contents;
}

std::optional<std::string> AtomicFile::write(std::string_view bytes) const {
    const std::filesystem::path directory = directoryOf(path_);
    std::filesystem::path temporary;
    int fd = -1;
    // O_EXCL refuses a name that exists, and then another random one is tried, up to 8 in all.
    // Other errors end the loop at once, since a new name would not help.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = directory / (temporaryPrefix() + SecureRandom::hex(temporaryDigits));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failure("cannot create", temporary);
    Descriptor file(fd);
    // The error text is built as the argument, before unlink runs, so errno still belongs to the
    // step that failed.
    auto discard = [&](std::string error) {
        ::unlink(temporary.c_str());
        return std::optional<std::string>(std::move(error));
    };
    if (!writeAll(file.get(), bytes)) return discard(failure("cannot write", temporary));
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // empty or partial file.
    if (::fsync(file.get()) != 0) return discard(failure("cannot flush", temporary));
    if (!file.close()) return discard(failure("cannot close", temporary));
    if (::rename(temporary.c_str(), path_.c_str()) != 0) return discard(failure("cannot replace", path_));
    return syncDirectory(directory);
}

void AtomicFile::removeStaleTemporaries() const {
    std::error_code error;
    // A write in progress uses the same prefix; deleting its temporary would make its rename fail.
    const std::string prefix = temporaryPrefix();
    std::filesystem::directory_iterator entries(directoryOf(path_), error);
    if (error) return;
    for (const auto& entry : entries) {
        if (entry.path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

void AtomicFile::removeStaleTemporariesIn(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator entries(directory, error);
    if (error) return;
    for (; entries != std::filesystem::recursive_directory_iterator(); entries.increment(error)) {
        if (error) return;
        std::error_code ignored;
        // No target name is known here, so the whole pattern, hex digits included, must match
        // rather than just a prefix.
        if (entries->is_regular_file(ignored) && isTemporaryName(entries->path().filename().string())) {
            std::filesystem::remove(entries->path(), ignored);
        }
    }
}

std::optional<std::filesystem::path> AtomicFile::moveAside() const {
    const std::string base = path_.filename().string() + ".corrupt-" + utcTimestamp();
    const std::filesystem::path directory = directoryOf(path_);
    // rename would silently replace an existing target, so taken names are skipped: first the
    // plain name, then "-1" up to "-99". symlink_status does not follow links, so a dangling link
    // counts as taken too.
    for (int n = 0; n < 100; ++n) {
        std::filesystem::path target = directory / (n == 0 ? base : base + "-" + std::to_string(n));
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) continue;
        if (::rename(path_.c_str(), target.c_str()) == 0) return target;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform

