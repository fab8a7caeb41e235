/*
 * Runs a console script against the GTK host within the test process and returns its status
 * together with everything it wrote to the two string streams.
 */
#include "WindowScript.h"

#include <sstream>

#include "CommandLine.h"
#include "Console.h"
#include "gtk/app/GtkConsoleHost.h"
#include "gtk/app/TrakkoRun.h"
#include "BuildPaths.h"

namespace gtk_testing {

WindowScriptRun runWindowScript(const std::string& text, const std::string& name,
                                const std::optional<std::filesystem::path>& settingsFile) {
    sim::SimOptions options;
    options.sandbox = true;
    options.settingsFile = settingsFile;
    options.resourcesDir = TRAKKO_RESOURCES_DIR;
    std::ostringstream out;
    std::ostringstream err;
    WindowScriptRun result;
    {
        // The block destroys the console, the host and the run, in that order, before the streams
        // are read, so output written while closing is captured too.
        trakko::TrakkoRun run(options);
        trakko::GtkConsoleHost host(run, out, err);
        sim::Console console(host, true, err);
        std::istringstream input(text);
        result.status = console.run(input, name, false);
    }
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace gtk_testing
