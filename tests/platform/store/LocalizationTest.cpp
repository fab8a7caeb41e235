/*
 * Tests the lookup of translated texts in .strings files, where the file name carries the language
 * and, for named tables, the table name before it. A lookup tries the languages in search order
 * and returns the key itself when no table has it. The fixture writes a small Norwegian and
 * English set, with some keys in one language only so that the fallback is visible. Tables are
 * cached on first use, so a test that changes a file must do so before the first lookup or open a
 * new Localization.
 */
#include "platform/Localization.h"

#include <gtest/gtest.h>

#include "StoreTestFiles.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using store_test::writeText;

class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        // The tables sit one level below the temporary directory, which leaves room for a file
        // outside them in the test of escaping names.
        std::filesystem::create_directory(dir());
        writeText(dir() / "nb.strings", R"("BOTH" = "Begge"; "NB_ONLY" = "Bare norsk";)");
        writeText(dir() / "en.strings", R"("BOTH" = "Both"; "EN_ONLY" = "English only";)");
        writeText(dir() / "AnalyticsStrings.nb.strings", R"("EVENT" = "hendelse";)");
        writeText(dir() / "AnalyticsStrings.en.strings", R"("EVENT" = "event"; "EN_EVENT" = "e";)");
    }
    std::filesystem::path dir() const { return dir_.path() / "strings"; }

private:
    testing_support::TempDir dir_;
};

struct LookupCase {
    std::vector<std::string> preferred;
    const char* key;
    const char* table;
    const char* expected;
};

TEST_F(LocalizationTest, looksUpInThePreferredLanguageThenTheOtherTableThenGivesTheKey) {
    Localization localization(dir());
    // A regional tag matches its base language: "en-US" and "nb_NO" find en and nb. With {"de",
    // "en"} the unavailable de is skipped and "Both" is found, while {"de"} alone falls back to nb
    // first. A named table does not fall back to the default one, so BOTH in AnalyticsStrings
    // gives the key.
    const LookupCase cases[] = {
        {{"nb"}, "BOTH", "", "Begge"},
        {{"nb"}, "EN_ONLY", "", "English only"},
        {{"nb"}, "NOWHERE", "", "NOWHERE"},
        {{"en"}, "BOTH", "", "Both"},
        {{"en"}, "NB_ONLY", "", "Bare norsk"},
        {{"en-US"}, "BOTH", "", "Both"},
        {{"nb_NO"}, "BOTH", "", "Begge"},
        {{"de", "en"}, "BOTH", "", "Both"},
        {{"de"}, "BOTH", "", "Begge"},
        {{}, "BOTH", "", "Begge"},
        {{"nb"}, "EVENT", "AnalyticsStrings", "hendelse"},
        {{"nb"}, "EN_EVENT", "AnalyticsStrings", "e"},
        {{"en"}, "EVENT", "AnalyticsStrings", "event"},
        {{"en"}, "EVENT", "", "EVENT"},
        {{"en"}, "BOTH", "AnalyticsStrings", "BOTH"},
        {{"en"}, "BOTH", "MissingTable", "BOTH"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.preferred) + " " + c.key + " " + c.table);
        // One object serves all the cases, so a change of languages must take effect even after
        // tables have been looked up.
        localization.setPreferredLanguages(c.preferred);
        EXPECT_EQ(localization.lookup(c.key, c.table), c.expected);
    }
}

TEST_F(LocalizationTest, searchOrderPutsPreferredAvailableLanguagesFirstOnce) {
    Localization localization(dir());
    EXPECT_EQ(localization.preferredLanguages(), (std::vector<std::string>{"nb", "en"}));
    localization.setPreferredLanguages({"en-GB", "en", "fr", "nb"});
    // "en-GB" and "en" both reduce to en, which is listed once, and fr has no table here. That
    // leaves en, then nb.
    EXPECT_EQ(localization.searchOrder(), (std::vector<std::string>{"en", "nb"}));
}

TEST_F(LocalizationTest, tableNamesThatLeaveTheDirectoryFindNothing) {
    writeText(dir().parent_path() / "Escape.en.strings", R"("BOTH" = "outside";)");
    Localization localization(dir(), {"en"});
    // The file exists and has this key, so getting the key back shows that the name was refused
    // and not merely that nothing was found.
    EXPECT_EQ(localization.lookup("BOTH", "../Escape"), "BOTH");
    EXPECT_EQ(localization.lookup("BOTH", "sub/Escape"), "BOTH");
}

TEST_F(LocalizationTest, malformedTableIsReportedOnceAndTheOtherLanguageAnswers) {
    writeText(dir() / "nb.strings", "\"BOTH\" = \"Begge\"\n\"X\" = \"y\";");
    std::vector<std::string> reports;
    Localization localization(dir(), {"nb", "en"}, [&](std::string line) { reports.push_back(std::move(line)); });
    EXPECT_EQ(localization.lookup("BOTH"), "Both");
    EXPECT_EQ(localization.lookup("EN_ONLY"), "English only");
    // Two lookups passed over the bad table, yet there is one report: the failure is remembered
    // like a loaded table.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("nb.strings: line 2"), std::string::npos) << reports[0];
}

TEST_F(LocalizationTest, tablesAreReadOnFirstUseAndKept) {
    Localization localization(dir(), {"en"});
    EXPECT_EQ(localization.lookup("BOTH"), "Both");
    writeText(dir() / "en.strings", R"("BOTH" = "Changed";)");
    EXPECT_EQ(localization.lookup("BOTH"), "Both");
    EXPECT_EQ(Localization(dir(), {"en"}).lookup("BOTH"), "Changed");
}

}  // namespace
}  // namespace platform
