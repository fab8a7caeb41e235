// A console script run against the real window (trakko --script) on the sandbox's real pages.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "Console.h"
#include "ScreenshotCheck.h"
#include "gtk/app/GtkConsoleHost.h"
#include "gtk/app/TrakkoRun.h"

namespace {

// The page's own route event pushes a screen, the back button sends the page "navigate-up",
// a link marked external raises the open-in-browser alert: each checked by the script's
// expectations against the window's dump. The last line is refused: the window's pages
// confirm native messages on their own.
std::string script(const std::filesystem::path& screenshot) {
    return "defaults hasShownGeofencingAskForPermissionScreen true\n"
           "launch\n"
           "settle\n"
           "button loginButton\n"
           "advance 1\n"
           "login demo demo\n"
           "settle\n"
           "# Past the reload five seconds after the login.\n"
           "advance 6\n"
           "settle\n"
           "dump\n"
           "# expect: .webViews | count({\"url\": \"${trakkoURL}/receive.html\"}) = 1\n"
           "page route {\"back\": [\"Mine pakker\"], \"title\": \"Pakke fra Butikk\"}\n"
           "settle\n"
           "advance 1\n"
           "dump\n"
           "# expect: .tabs[0].stack[*].title = [\"Mine pakker\", \"Pakke fra Butikk\"]\n"
           "# expect: .pageEvents contains {\"type\": \"route\", \"payload\": {\"title\": \"Pakke fra Butikk\"}}\n"
           "tap back\n"
           "settle\n"
           "advance 1\n"
           "dump\n"
           "# expect: .bridge contains {\"type\": \"navigate-up\", \"payload\": {}}\n"
           "link ${trakkoURL}/customer-service.html external\n"
           "settle\n"
           "screenshot " + screenshot.string() + "\n"
           "dump\n"
           "# expect: .alerts[*].buttons = [[\"Avbryt\", \"Åpne\"]]\n"
           "# expect: .opened = []\n"
           "# expect: .webViews | count({\"url\": \"${trakkoURL}/receive.html\"}) = 1\n"
           "alert 0\n"
           "settle\n"
           "dump\n"
           "# expect: .alerts = []\n"
           "confirm\n";
}

TEST(GtkScript, consoleCommandsAndExpectationsRunAgainstTheRealWindow) {
    sim::SimOptions options;
    options.sandbox = true;
    options.resourcesDir = TRAKKO_RESOURCES_DIR;
    const auto screenshot = gtk_testing::screenshotDirectory() / "script-open-in-browser-alert.png";
    std::filesystem::remove(screenshot);
    const std::string text = script(screenshot);
    const auto lastLine = std::count(text.begin(), text.end(), '\n');
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    {
        trakko::TrakkoRun run(options);
        trakko::GtkConsoleHost host(run, out, err);
        sim::Console console(host, true, err);
        std::istringstream input(text);
        status = console.run(input, "window.sim", false);
    }
    EXPECT_EQ(err.str().find(": expected "), std::string::npos) << err.str();
    EXPECT_EQ(status, sim::Console::exitScriptError) << err.str();
    const std::string refusal = "trakko: window.sim:" + std::to_string(lastLine) + ": confirm: not available in the window";
    EXPECT_NE(err.str().find(refusal), std::string::npos) << err.str();

    std::istringstream lines(out.str());
    std::string line;
    int dumps = 0;
    while (std::getline(lines, line)) {
        if (nlohmann::json::accept(line)) ++dumps;
    }
    EXPECT_EQ(dumps, 5) << out.str();
    EXPECT_GT(gtk_testing::distinctColours(screenshot), 20u) << screenshot << " missing or blank";
}

}  // namespace
