/*
 * Looks for a module file beside the running program, then in the installation, and counts a
 * file-system error as not found.
 */
#include "gtk/platform/ModuleFolder.h"

namespace platform::gtk {
namespace {

bool holds(const std::filesystem::path& directory, const std::string& fileName) {
    std::error_code ignored;
    return std::filesystem::exists(directory / fileName, ignored);
}

}  // namespace

std::filesystem::path ModuleFolder::holding(const std::string& fileName) const {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    // For a program at /opt/app/bin/program this is /opt/app joined with besidePrefix.
    const std::filesystem::path besideProgram = self.parent_path().parent_path() / besidePrefix;
    if (!self.empty() && holds(besideProgram, fileName)) return besideProgram;
    if (holds(installed, fileName)) return installed;
    // Returned unchecked, so this folder may lack the file.
    return built;
}

}  // namespace platform::gtk
