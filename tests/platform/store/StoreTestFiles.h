/*
 * Small file helpers shared by the store tests: writing and reading whole files, reading
 * permission bits, listing by name prefix, and setting the umask for a scope.
 */
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace store_test {

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the bytes as given, and the stream closes on return, so the content is
    // there for the next reader.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline unsigned permissions(const std::filesystem::path& path) {
    struct stat info {};
    // Masked modes reach at most 07777, so 0xFFFF matches none of them and a missing file fails
    // the comparison.
    if (::stat(path.c_str(), &info) != 0) return 0xFFFF;
    return info.st_mode & 07777;
}

// Files in `dir` whose names begin with `prefix`.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// Sets the process umask for one scope.
class ScopedUmask {
public:
    // umask returns the mask it replaces, which the destructor puts back. The mask belongs to the
    // whole process, so other threads are affected meanwhile.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    // A copy would restore the mask a second time, possibly after someone else had changed it.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

}  // namespace store_test
