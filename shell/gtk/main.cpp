#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "gtk/app/ScriptRunner.h"
#include "gtk/app/TrakkoOptions.h"
#include "gtk/app/TrakkoRun.h"

namespace {

// The resources next to the installed program, else those of the source tree it was built from.
std::filesystem::path defaultResources() {
    const std::filesystem::path installed = TRAKKO_INSTALLED_RESOURCES_DIR;
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::filesystem::path besideProgram = self.parent_path().parent_path() / "share/trakko/resources";
    if (!self.empty() && std::filesystem::exists(besideProgram / "Info.plist", ignored)) return besideProgram;
    if (std::filesystem::exists(installed / "Info.plist", ignored)) return installed;
    return TRAKKO_BUILD_RESOURCES_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = trakko::parseTrakkoOptions(arguments, defaultResources());
    if (parsed.help) {
        std::cout << trakko::trakkoUsage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "trakko: " << parsed.error << '\n' << trakko::trakkoUsage();
        return 2;
    }
    try {
        trakko::TrakkoRun run(parsed.options->common);
        if (parsed.options->script) return trakko::ScriptRunner(run, std::cout, std::cerr).run(*parsed.options->script);
        run.launch();
        run.frontEnd().runUntilClosed();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "trakko: " << error.what() << '\n';
        return 3;
    }
}
