/*
 * Checks the device facts and the screen size that the program reads in place of a real phone's. A
 * default Device takes its model identifier and system name from uname, and setters then override
 * single facts. The language tests call a static function with plain strings, so they do not
 * depend on the environment of the machine that runs them.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "platform/Screen.h"

namespace platform {
namespace {

TEST(Device, defaultModelIdentifierIsThisMachinesAndAnswersHwMachine) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    Device device;
    EXPECT_EQ(device.modelIdentifier(), names.machine);
    EXPECT_EQ(device.sysInfoByName("hw.machine"), names.machine);
    EXPECT_EQ(device.systemName(), names.sysname);
}

TEST(Device, sysInfoByNameFollowsTheSetIdentifierAndKnowsNoOtherName) {
    Device device;
    device.setModelIdentifier("iPhone7,2");
    EXPECT_EQ(device.sysInfoByName("hw.machine"), "iPhone7,2");
    // The match on the name is exact: the last entry differs from the known name by one trailing
    // space and still gets the empty answer.
    for (const char* unknown : {"hw.model", "kern.ostype", "", "hw.machine "}) {
        EXPECT_EQ(device.sysInfoByName(unknown), "") << unknown;
    }
    device.setModelIdentifier("");
    EXPECT_EQ(device.sysInfoByName("hw.machine"), "");
}

TEST(Device, everyFactIsSettable) {
    Device device;
    device.setUserInterfaceIdiom(UserInterfaceIdiom::pad);
    device.setModel("iPad");
    device.setSystemName("iOS");
    device.setSystemVersion("9.3");
    device.setPreferredLanguages({"nb-NO", "en"});
    EXPECT_EQ(device.userInterfaceIdiom(), UserInterfaceIdiom::pad);
    EXPECT_EQ(device.model(), "iPad");
    EXPECT_EQ(device.systemName(), "iOS");
    EXPECT_EQ(device.systemVersion(), "9.3");
    EXPECT_EQ(device.preferredLanguages(), (std::vector<std::string>{"nb-NO", "en"}));
}

// A usable language list wins over the locale. Encoding and modifier suffixes are cut and the
// underscore becomes a hyphen, so "nb_NO.UTF-8" gives "nb-NO". The list "::" holds only empty
// entries and counts as no list, while "C", "POSIX" and an empty locale name no language and end
// in "en".
TEST(Device, preferredLanguagesComeFromTheLanguageListElseTheLocale) {
    struct Case {
        const char* languageList;
        const char* locale;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nb:en", "de_DE.UTF-8", {"nb", "en"}},
        {"nb_NO:en_GB", "", {"nb-NO", "en-GB"}},
        {"", "nb_NO.UTF-8", {"nb-NO"}},
        {"::", "sv_SE@euro", {"sv-SE"}},
        {"", "C.UTF-8", {"en"}},
        {"", "POSIX", {"en"}},
        {"", "", {"en"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Device::languagesFromLocale(c.languageList, c.locale), c.expected)
            << c.languageList << " / " << c.locale;
    }
}

TEST(Screen, boundsAndScaleAreSettable) {
    Screen screen;
    EXPECT_EQ(screen.bounds(), (Screen::Size{375, 667}));
    EXPECT_EQ(screen.scale(), 2.0);
    screen.setBounds({1024, 768});
    screen.setScale(3);
    EXPECT_EQ(screen.bounds(), (Screen::Size{1024, 768}));
    EXPECT_EQ(screen.scale(), 3.0);
    // A screen built from a size alone has scale 1, unlike the default screen above, which has
    // scale 2.
    EXPECT_EQ(Screen({320, 480}).scale(), 1.0);
}

}  // namespace
}  // namespace platform
