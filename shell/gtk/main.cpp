/*
 * Goes from the arguments to an exit status: options are parsed, the display is opened, a
 * TrakkoRun is built, and then either a script drives the window or the window runs until it is
 * closed. Bad options end with exitScriptError; a missing display, an unreadable camera picture or
 * an exception from the run ends with exitCannotStart. A script's own result is passed on as the
 * status.
 */
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include <gtk/gtk.h>

#include "Console.h"
#include "gtk/app/GtkConsoleHost.h"
#include "gtk/app/TrakkoOptions.h"
#include "gtk/app/TrakkoRun.h"
#include "gtk/platform/StartupTrace.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/GreyImageFile.h"
#include "BuildPaths.h"

namespace {

// The resources next to the installed program, else those of the source tree it was built from.
std::filesystem::path defaultResources() {
    const std::filesystem::path installed = TRAKKO_INSTALLED_RESOURCES_DIR;
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    // Two levels up from the program: /opt/x/bin/trakko gives /opt/x/share/trakko/resources. When
    // the link cannot be read, self is empty and this path would be relative to the working
    // directory, hence the test for empty below.
    const std::filesystem::path besideProgram = self.parent_path().parent_path() / "share/trakko/resources";
    if (!self.empty() && std::filesystem::exists(besideProgram / "Info.plist", ignored)) return besideProgram;
    if (std::filesystem::exists(installed / "Info.plist", ignored)) return installed;
    return TRAKKO_RESOURCES_DIR;
}

// The script ("-": standard input, read line by line as it comes) against the window.
int runScript(trakko::TrakkoRun& run, const trakko::TrakkoOptions& options) {
    // Expects options.script to be set; main calls it only then.
    trakko::GtkConsoleHost host(run, std::cout, std::cerr);
    sim::Console console(host, options.common.check, std::cerr);
    if (*options.script == "-") return console.run(std::cin, "stdin", false);
    return console.runFile(*options.script);
}

// Without a display GTK can only say "cannot open display"; this says what to do instead.
bool displayOpens() {
    if (gtk_init_check()) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // With either variable set both are printed, so DISPLAY=:1 alone gives "DISPLAY=:1
    // WAYLAND_DISPLAY=".
    std::cerr << "trakko: cannot open a display ("
              << (x11 || wayland ? std::string("DISPLAY=") + (x11 ? x11 : "") + " WAYLAND_DISPLAY=" + (wayland ? wayland : "")
                               : std::string("neither DISPLAY nor WAYLAND_DISPLAY is set"))
              << "). Start it in a desktop session, or use\n"
                 "  scripts/run --screenshots DIR   the demo tour in a virtual display, as PNG screenshots\n"
                 "  scripts/run --console           the simulator console (trakko-sim)\n";
    return false;
}

// The still picture the camera sees instead of the machine's; false with a message when unreadable.
bool showCameraImage(const std::filesystem::path& file) {
    auto image = platform::readGreyImageFile(file);
    if (const auto* reason = std::get_if<std::string>(&image)) {
        std::cerr << "trakko: --camera-image: " << *reason << '\n';
        return false;
    }
    // The picture is moved into a shared constant object, which spares a copy of its pixels.
    platform::Cameras::current().camera().showStillImage(
        std::make_shared<const platform::GreyImage>(std::move(std::get<platform::GreyImage>(image))));
    return true;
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
        return sim::Console::exitScriptError;
    }
    auto& trace = platform::gtk::StartupTrace::shared();
    // Started before GTK is initialised, so that the trace is running when the first milestone
    // below is marked.
    if (parsed.options->traceStartup) trace.start(std::cerr);
    if (!displayOpens()) return sim::Console::exitCannotStart;
    trace.mark("gtk initialised");
    try {
        // Lives inside the try block, so its destructor has run by the time the status leaves main
        // or the message is printed.
        trakko::TrakkoRun run(parsed.options->common);
        // Position and picture are set before any launch, whether it comes from the script or from
        // the call below.
        if (parsed.options->location) run.fixLocation(*parsed.options->location);
        if (parsed.options->cameraImage && !showCameraImage(*parsed.options->cameraImage)) {
            return sim::Console::exitCannotStart;
        }
        if (parsed.options->script) return runScript(run, *parsed.options);
        run.launch();
        run.frontEnd().runUntilClosed();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "trakko: " << error.what() << '\n';
        return sim::Console::exitCannotStart;
    }
}
