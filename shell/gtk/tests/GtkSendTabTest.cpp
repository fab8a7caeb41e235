// The send tab and an intercepted page in the real window on the sandbox's real pages: the
// send tab's own web view shows the sent parcels, the send flow opens in a stack of its own,
// and the receiver lookup picks a number from the contact picker for the real page.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "ScreenshotCheck.h"
#include "WindowScript.h"

namespace {

// The contacts and their permission are in place before the launch. After the login the script
// waits 6 seconds, then goes tab, send flow, receiver page, picker, each step on the screen the
// last one opened. "row 0 1" picks row 1 of section 0, the Anna Lie row checked just before, and
// her number must reach the page as +4790000001.
std::string script(const std::filesystem::path& send, const std::filesystem::path& picker,
                   const std::filesystem::path& picked) {
    // The contacts file is found beside the resources directory: /a/resources gives
    // /a/tests/e2e/data. The path must not end in a slash, as parent_path would then strip only
    // that.
    const std::string contacts = std::filesystem::path(TRAKKO_RESOURCES_DIR).parent_path() / "tests/e2e/data/share-contacts.vcf";
    return "defaults hasShownGeofencingAskForPermissionScreen true\n"
           "permission notifications granted\n"
           "contacts " + contacts + "\n"
           "permission contacts authorized\n"
           "launch\n"
           "settle\n"
           "button loginButton\n"
           "advance 1\n"
           "login demo demo\n"
           "settle\n"
           "advance 6\n"
           "settle\n"
           "tab 1\n"
           "settle\n"
           "advance 2\n"
           "settle\n"
           "screenshot " + send.string() + "\n"
           "dump\n"
           "# expect: .webViews | count({\"owner\": \"RVNSendeViewController\", \"url\": \"${trakkoURL}/sent.html\"}) = 1\n"
           "# expect: .tabs[1].stack[0].title = \"Sendte pakker\"\n"
           "link /sporing/sende/index.html\n"
           "settle\n"
           "advance 2\n"
           "settle\n"
           "dump\n"
           "# expect: .presented[0].stack[*].screen = [\"RVNInterceptURLViewController\"]\n"
           "# expect: .webViews | count({\"owner\": \"RVNInterceptURLViewController\", \"url\": \"${sendingURL}/index.html\"}) = 1\n"
           "link /sporing/sende/mottaker.html\n"
           "settle\n"
           "advance 1\n"
           "settle\n"
           "page lookupReceiver\n"
           "settle\n"
           "advance 1\n"
           "settle\n"
           "screenshot " + picker.string() + "\n"
           "dump\n"
           "# expect: .front.screen = \"ContactPickerPeopleList\"\n"
           "# expect: .front.table[0].rows[1].title = \"Anna Lie\"\n"
           "row 0 1\n"
           "settle\n"
           "advance 1\n"
           "settle\n"
           "screenshot " + picked.string() + "\n"
           "dump\n"
           "# expect: .bridge contains {\"type\": \"getReceiver\", \"payload\": {\"phoneNumber\": \"+4790000001\"}}\n"
           "# expect: .presented[*].screen = [\"NavigationController\"]\n";
}

TEST(GtkSendTab, theSendTabAndTheReceiverLookupWorkOnTheRealPages) {
    const auto dir = gtk_testing::screenshotDirectory();
    const auto send = dir / "send-tab.png";
    const auto picker = dir / "intercepted-contact-picker.png";
    const auto picked = dir / "intercepted-receiver-picked.png";
    // Pictures of an earlier run go first, so one that this script failed to write cannot pass the
    // check below.
    for (const auto& file : {send, picker, picked}) std::filesystem::remove(file);
    const auto result = gtk_testing::runWindowScript(script(send, picker, picked), "send.sim");
    // A failed expectation is reported with this text, so its absence means that the script's
    // expectations held; the status also covers commands that failed.
    EXPECT_EQ(result.err.find(": expected "), std::string::npos) << result.err;
    EXPECT_EQ(result.status, 0) << result.err;
    for (const auto& file : {send, picker, picked}) {
        // A blank window has hardly more than one colour, while drawn text and pictures give many
        // shades.
        EXPECT_GT(gtk_testing::distinctColours(file), 20u) << file << " missing or blank";
    }
}

}  // namespace
