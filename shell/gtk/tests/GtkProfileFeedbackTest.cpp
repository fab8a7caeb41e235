// The profile and the feedback screen in the real window on the sandbox's real pages: the
// menu's profile row loads the profile page in WebKit with the web session, the page's own
// bridge opens the feedback screen, and the GTK text view's typing is sent.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ScreenshotCheck.h"
#include "WindowScript.h"

namespace {

// Logs in, opens the profile from the menu on tab 3, follows the page's own feedback link, types
// and sends a comment, and ends back on the profile once the alert is closed. Each expect line
// checks the dump before it, so a new check needs a dump taken after the step it tests.
std::string script(const std::filesystem::path& screenshot) {
    // Backslashes are doubled where the script itself must contain \n, while a single \n ends a
    // script line. ${profileURL} is passed on as it stands, since C++ does not replace it.
    return "defaults hasShownGeofencingAskForPermissionScreen true\n"
           "launch\n"
           "settle\n"
           "button loginButton\n"
           "advance 1\n"
           "login demo demo\n"
           "settle\n"
           "advance 6\n"
           "settle\n"
           "tab 3\n"
           "settle\n"
           "row 0 0\n"
           "settle\n"
           "advance 1\n"
           "settle\n"
           "dump\n"
           "# expect: .tabs[3].stack[-1].screen = \"RVNProfileViewController\"\n"
           "# expect: .tabs[3].stack[-1].right.title = \"Logg ut\"\n"
           "# expect: .webViews contains {\"owner\": \"RVNProfileViewController\", \"url\": \"${profileURL}\"}\n"
           "# expect: .requests[*].path contains \"/id/profile\"\n"
           "page feedback\n"
           "settle\n"
           "advance 1\n"
           "settle\n"
           "dump\n"
           "# expect: .front.screen = \"RVNFeedbackViewController\"\n"
           "# expect: .front.labels = [\"Hei Kari!\"]\n"
           "type feedbackText \"Rask levering\"\n"
           "settle\n"
           "screenshot " + screenshot.string() + "\n"
           "button feedbackButton\n"
           "settle\n"
           "dump\n"
           "# expect: .requests contains {\"path\": \"/ravnor/trakkoappFeedback\", \"query\": {\"name\": \"Kari Nordmann\"}}\n"
           "# expect: .requests[*].query.comment mentions \"Rask levering \\n\\ninfo om enhet:\\n\"\n"
           "# expect: .alerts[*].title = [\"Takk for tilbakemeldingen!\"]\n"
           "alert 0\n"
           "settle\n"
           "advance 1\n"
           "dump\n"
           "# expect: .tabs[3].stack[-1].screen = \"RVNProfileViewController\"\n";
}

TEST(GtkProfileFeedback, theProfilePageLoadsInWebKitAndTheFeedbackIsSentFromTheTextView) {
    const auto screenshot = gtk_testing::screenshotDirectory() / "script-feedback.png";
    // Removes the picture of an earlier run, which could otherwise satisfy the colour check below.
    // A file that does not exist is no error here.
    std::filesystem::remove(screenshot);
    const auto result = gtk_testing::runWindowScript(script(screenshot), "profile.sim");
    // Looks for failed expectations in the messages apart from the exit status, and prints the
    // whole text in either case.
    EXPECT_EQ(result.err.find(": expected "), std::string::npos) << result.err;
    EXPECT_EQ(result.status, 0) << result.err;
    // Compares the real rendering with a blank window: the text and controls must give more than
    // 20 colours.
    EXPECT_GT(gtk_testing::distinctColours(screenshot), 20u) << screenshot << " missing or blank";
}

}  // namespace
