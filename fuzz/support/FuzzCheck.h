#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Environment.h"
#include "BuildPaths.h"

namespace fuzz {

// Stops the run with the target's name and the property that did not hold.
inline void require(bool holds, const char* target, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "%s: %s\n", target, property);
    std::abort();
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// One environment for the whole run, with the tree's resources and a temporary data
// directory; never destroyed, so that nothing depends on the order of exit-time teardown.
// Only its data directory is removed at exit.
inline platform::Environment& environment() {
    static platform::Environment* made = [] {
        platform::Environment::Options options;
        options.resourcesDir = TRAKKO_RESOURCES_DIR;
        return new platform::Environment(std::move(options));
    }();
    static const bool cleanedAtExit = [] {
        return std::atexit([] {
                   std::error_code ignored;
                   std::filesystem::remove_all(made->dataDirectory(), ignored);
               }) == 0;
    }();
    (void)cleanedAtExit;
    return *made;
}

// Empties a directory, so that files an input left (moved-aside copies among them) cannot
// change what the next input sees.
inline void clear(const std::filesystem::path& directory) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace fuzz
