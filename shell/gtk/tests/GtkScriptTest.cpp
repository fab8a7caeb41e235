// A console script run against the real window (trakko --script) on the sandbox's real pages.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Console.h"
#include "ScreenshotCheck.h"
#include "WindowScript.h"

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
    const auto screenshot = gtk_testing::screenshotDirectory() / "script-open-in-browser-alert.png";
    std::filesystem::remove(screenshot);
    const std::string text = script(screenshot);
    const auto lastLine = std::count(text.begin(), text.end(), '\n');
    const auto result = gtk_testing::runWindowScript(text, "window.sim");
    const std::string& err = result.err;
    const int status = result.status;
    EXPECT_EQ(err.find(": expected "), std::string::npos) << err;
    EXPECT_EQ(status, sim::Console::exitScriptError) << err;
    const std::string refusal = "trakko: window.sim:" + std::to_string(lastLine) + ": confirm: not available in the window";
    EXPECT_NE(err.find(refusal), std::string::npos) << err;

    std::istringstream lines(result.out);
    std::string line;
    int dumps = 0;
    while (std::getline(lines, line)) {
        if (nlohmann::json::accept(line)) ++dumps;
    }
    EXPECT_EQ(dumps, 5) << result.out;
    EXPECT_GT(gtk_testing::distinctColours(screenshot), 20u) << screenshot << " missing or blank";
}

}  // namespace
