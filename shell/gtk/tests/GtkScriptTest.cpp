// A console script run against the real window (trakko --script) on the sandbox's real pages.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Console.h"
#include "ScreenshotCheck.h"
#include "WindowScript.h"
#include "support/TempDir.h"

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

// A loopback port that refuses connections while this object lives: bound, never listening.
class RefusingPort {
public:
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() {
        if (socket_ >= 0) ::close(socket_);
    }
    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

// The identity service is unreachable (connection refused): the login page loaded at launch
// and the tap on "Logg inn" each end in a no-connection alert the user can act on, instead of
// a blank page.
TEST(GtkScript, theLoginPageWithTheCarrierUnreachableShowsTheNoConnectionAlert) {
    RefusingPort refusing;
    ASSERT_GT(refusing.port(), 0);
    testing_support::TempDir directory;
    const auto settings = directory.path() / "settings.json";
    std::ofstream(settings) << nlohmann::json{
        {"ravnorIDURL", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/id"}}.dump();
    const auto screenshot = gtk_testing::screenshotDirectory() / "script-login-unreachable-alert.png";
    const auto tapped = gtk_testing::screenshotDirectory() / "script-login-unreachable-tapped.png";
    std::filesystem::remove(screenshot);
    std::filesystem::remove(tapped);
    const std::string text =
        "defaults hasShownGeofencingAskForPermissionScreen true\n"
        "launch\n"
        "settle\n"
        "advance 1\n"
        "settle\n"
        "screenshot " + screenshot.string() + "\n"
        "dump\n"
        "# expect: .alerts[*].title = [\"Du er ikke koblet til Internett. Sjekk tilkoblingen og prøv igjen.\"]\n"
        "# expect: .alerts[0].buttons = [\"OK\"]\n"
        "alert 0\n"
        "settle\n"
        "button loginButton\n"
        "advance 1\n"
        "settle\n"
        "screenshot " + tapped.string() + "\n"
        "dump\n"
        "# expect: .alerts[*].title = [\"Ingen internettforbindelse\"]\n"
        "# expect: .alerts[0].buttons = [\"OK\", \"Prøv igjen\"]\n"
        "# expect: .loggedIn = false\n";
    const auto result = gtk_testing::runWindowScript(text, "unreachable.sim", settings);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find(": expected "), std::string::npos) << result.err;
    for (const auto& picture : {screenshot, tapped}) {
        EXPECT_GT(gtk_testing::distinctColours(picture), 20u) << picture << " missing or blank";
    }
}

}  // namespace
