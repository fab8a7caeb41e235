// The scanner in the window: the received-parcels page's own "scan" presents it over the
// sandbox's real page; the camera's still picture goes through GStreamer into the reader view,
// which shows it live under the aiming frame and the hint, and reads the code: the page is
// told to search for it. An EAN-13 label is shown but not read.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ScreenshotCheck.h"
#include "WindowScript.h"
#include "support/TestPictureSet.h"
#include "BuildPaths.h"

namespace {

std::string script(const std::filesystem::path& pictures, const std::filesystem::path& screenshot) {
    const std::string code = TestPictureSet::code128Text;
    return "defaults hasShownGeofencingAskForPermissionScreen true\n"
           "launch\n"
           "settle\n"
           "button loginButton\n"
           "advance 1\n"
           "login demo demo\n"
           "settle\n"
           "advance 6\n"
           "settle\n"
           "camera " + (pictures / "ean13.png").string() + "\n"
           "page scan\n"
           "advance 1.5\n"
           "screenshot " + screenshot.string() + "\n"
           "dump\n"
           "# expect: .presented[0].stack[0].screen = \"RVNBarcodeScanningViewController\"\n"
           "# expect: .front.labels = [\"Hold strekkoden inne i rammen\"]\n"
           "# expect: .front.buttons[*].title = [\"Slå på lommelykt\"]\n"
           "# expect: .camera.running = true\n"
           "# expect: .bridge !contains {\"type\": \"search\"}\n"
           "tap torch\n"
           "dump\n"
           "# expect: .front.buttons[*].title = [\"Slå av lommelykt\"]\n"
           "camera " + (pictures / "code128.png").string() + "\n"
           "advance 2\n"
           "settle\n"
           "dump\n"
           "# expect: .presented = []\n"
           "# expect: .camera.running = false\n"
           "# expect: .bridge contains {\"type\": \"search\", \"payload\": {\"q\": \"" + code + "\"}}\n"
           "# expect: .analytics contains {\"action\": \"Strekkode lest\", \"label\": \"Strekkode-lengde: 17\"}\n";
}

TEST(GtkScanner, pageScanShowsTheCameraInTheWindowAndItsReadSearchesThePage) {
    const auto screenshot = gtk_testing::screenshotDirectory() / "scanner.png";
    std::filesystem::remove(screenshot);
    const auto result = gtk_testing::runWindowScript(script(TRAKKO_TEST_PICTURES_DIR, screenshot), "scanner.sim");
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_GT(gtk_testing::distinctColours(screenshot), 20u) << screenshot << " missing or blank";
}

}  // namespace
