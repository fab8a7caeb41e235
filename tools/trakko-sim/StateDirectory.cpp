/*
 * Settles in the constructor which directory is used and whether the destructor deletes it. A
 * given path is created if needed and stays on disk; without one, mkdtemp makes a fresh directory
 * and temporary_ marks it for removal.
 */
#include "StateDirectory.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace sim {
namespace {

// Prefers a concrete cause to the system's text: for "a/b/c" where "a/b" is a file, the walk up
// the parents names "a/b". It stops at the root, which is its own parent and would loop forever.
std::string whyUnusable(const std::filesystem::path& given, const std::error_code& error) {
    std::error_code ignored;
    if (std::filesystem::exists(given, ignored) && !std::filesystem::is_directory(given, ignored))
        return "it is a file, not a directory";
    for (auto parent = given.parent_path(); !parent.empty() && parent != parent.root_path(); parent = parent.parent_path()) {
        if (std::filesystem::exists(parent, ignored) && !std::filesystem::is_directory(parent, ignored))
            return parent.string() + " is a file, not a directory";
    }
    return error ? error.message() : "it is not a directory";
}

}  // namespace

StateDirectory::StateDirectory(const std::optional<std::filesystem::path>& given) {
    if (given) {
        std::error_code error;
        std::filesystem::create_directories(*given, error);
        if (error || !std::filesystem::is_directory(*given)) {
            throw std::runtime_error("cannot use " + given->string() + " as the state directory: " + whyUnusable(*given, error));
        }
        path_ = std::filesystem::absolute(*given);
        return;
    }
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "trakko-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary state directory");
    path_ = pattern;
    temporary_ = true;
}

StateDirectory::~StateDirectory() {
    if (!temporary_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace sim
