#pragma once

#include <filesystem>
#include <string>

namespace platform::gtk {

// A folder of modules the program loads: below the installed program's prefix, in the
// installation, or in the build tree.
struct ModuleFolder {
    const char* besidePrefix;  // relative to the folder above the program's own
    const char* installed;
    const char* built;

    // The first of the three that holds the file, else the build tree's.
    std::filesystem::path holding(const std::string& fileName) const;
};

}  // namespace platform::gtk
