/*
 * Tests reading the brand configuration at three levels: parsing a dictionary, loading the shipped
 * files through the bundle, and ending the program on a broken build. Parsing returns either the
 * values or a text that names the fault, so tests check which one they hold. Loading starts from
 * the build setting that names the file, which is why the bundle is prepared before
 * currentConfig() is called.
 */
#include "app/AppConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/BuildSettings.h"
#include "platform/Bundle.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

namespace {

using Color = AppConfig::Color;

TEST(AppConfigParse, fileValuesAndTheirDefaults) {
    const auto onlyTint = AppConfig::parse({{"appTintColor", "0,110,200"}});
    const auto& values = std::get<AppConfig::FileValues>(onlyTint);
    EXPECT_FALSE(values.isVeskoApp);
    EXPECT_FALSE(values.shouldShowSendeTab);
    ASSERT_TRUE(values.appTintColor);
    // Each channel is divided by 255, so 110 becomes about 0.431; alpha is 1.
    EXPECT_EQ(*values.appTintColor, (Color{0, 110 / 255.0, 200 / 255.0, 1}));

    // A text or a number in place of a boolean is no fault: parsing still gives values, and both
    // flags are false.
    const auto wrongTypes = AppConfig::parse({{"isVeskoApp", "false"}, {"shouldShowSendeTab", 0}});
    const auto& ignored = std::get<AppConfig::FileValues>(wrongTypes);
    EXPECT_FALSE(ignored.isVeskoApp);
    EXPECT_FALSE(ignored.shouldShowSendeTab);
}

TEST(AppConfigParse, tintColorTexts) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Three whole numbers are needed; a fourth part is ignored and does not become the alpha. One
    // sign is accepted, so "+255" gives 1 and "-0" gives 0. Spaces, letters, empty parts, a
    // doubled sign or a sign without digits give no colour.
    const Case cases[] = {
        {"0,110,200", Color{0, 110 / 255.0, 200 / 255.0, 1}},
        {"0,110,200,5", Color{0, 110 / 255.0, 200 / 255.0, 1}},
        {"+255,-0,7", Color{1, 0, 7 / 255.0, 1}},
        {"0, 110, 200", std::nullopt},
        {"0,110", std::nullopt},
        {"0,x,200", std::nullopt},
        {"0,,200", std::nullopt},
        {"--5,0,0", std::nullopt},
        {"+,0,0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AppConfig::parseTintColor(c.text), c.expected) << c.text;
}

TEST(AppConfigParse, malformedTintIsAFaultNamingTheValue) {
    const auto parsed = AppConfig::parse({{"appTintColor", "0, 110, 200"}});
    // Asserted first, because std::get throws when the variant holds the other alternative.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find("appTintColor"), std::string::npos);
}

TEST(AppConfig, shippedBrandsReadFromTheBundle) {
    struct Case {
        const char* file;
        bool vesko;
        bool sendTab;
    };
    for (const auto& c : {Case{"RavnorConfig", false, true}, Case{"VeskoConfig", true, false}}) {
        // Every brand gets its own environment, so the configuration read for the first does not
        // answer for the second.
        testing_support::TestEnvironment test;
        test.environment().bundle().setInfoDictionaryOverride(BuildSettings::configFilename, c.file);
        auto& config = AppConfig::currentConfig();
        EXPECT_EQ(config.isVeskoApp(), c.vesko) << c.file;
        EXPECT_EQ(config.shouldShowSendeTab(), c.sendTab) << c.file;
        EXPECT_TRUE(config.appTintColor().has_value());
        EXPECT_EQ(config.currentBundleIdentifier(), "no.ravnor.trakko");
        // Repeated calls return the same object, so references to it can be compared and kept
        // within one environment.
        EXPECT_EQ(&config, &AppConfig::currentConfig());
    }
}

// With neither flag in the file both accessors answer true, whereas parse() reports false for the
// same content. The parsed values and the accessors are therefore not interchangeable.
TEST(AppConfig, fileWithOnlyTintGivesSisterBrandWithSendTab) {
    testing_support::TempDir resources;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // environment reads it.
    std::ofstream(resources.path() / "Info.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
           R"(<key>configFilename</key><string>Only</string></dict></plist>)";
    std::ofstream(resources.path() / "Only.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
           R"(<key>appTintColor</key><string>1,2,3</string></dict></plist>)";
    testing_support::TestEnvironment test({.resourcesDir = resources.path()});
    EXPECT_TRUE(AppConfig::currentConfig().isVeskoApp());
    EXPECT_TRUE(AppConfig::currentConfig().shouldShowSendeTab());
}

using AppConfigDeathTest = ::testing::Test;

TEST_F(AppConfigDeathTest, buildDefectsStopTheProgramNamingFileAndFault) {
    // In this style the child process runs the test again from its start, so the files are
    // prepared there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* configFilename;  // nullptr: the build setting is missing
        const char* fileText;        // nullptr: no configuration file
        const char* message;
    };
    const Case cases[] = {
        {nullptr, nullptr, "build setting \"configFilename\" is missing"},
        {"Missing", nullptr, "Missing.plist: the configuration file is missing"},
        {"Broken", "not a plist", "Broken.plist"},
        {"Blank", R"(<plist version="1.0"><dict><key>appTintColor</key><string>0, 1, 2</string></dict></plist>)",
         "malformed \"appTintColor\""},
    };
    for (const auto& c : cases) {
        testing_support::TempDir resources;
        std::ofstream info(resources.path() / "Info.plist");
        info << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
        if (c.configFilename) info << "<key>configFilename</key><string>" << c.configFilename << "</string>";
        info << "</dict></plist>";
        info.close();
        // A row with a file text must also have a file name, since the path is built from it.
        if (c.fileText) std::ofstream(resources.path() / (std::string(c.configFilename) + ".plist")) << c.fileText;
        // The environment is created inside the statement, so only the child process ends. It must
        // exit with code 78, and the message is matched as a pattern against its error output.
        EXPECT_EXIT(
            {
                testing_support::TestEnvironment test({.resourcesDir = resources.path()});
                AppConfig::currentConfig();
            },
            ::testing::ExitedWithCode(78), c.message);
    }
}

}  // namespace
