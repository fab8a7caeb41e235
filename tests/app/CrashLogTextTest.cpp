/*
 * Pins down how log text is prepared for a crash report, first on plain strings and temporary
 * files, then through a launched application. Log files are joined in the order given, and the
 * result is cut to a maximum number of characters near its end. The last tests compare what the
 * reporter sent with the same join done by hand, so they need the shared logger flushed before its
 * files are read.
 */
#include "app/CrashLogText.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/AppShellTestSupport.h"
#include "platform/outside/HeadlessCrashReporter.h"
#include "services/DebugLog.h"
#include "support/TempDir.h"

namespace {

// "0123456789" repeated, so that a character's value tells its position.
std::string digits(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('0' + i % 10);
    return text;
}

// Text longer than maxSize starts at length - maxSize - 1, so 20000 characters cut to 15000 give
// position 4999 and lose the final one. Text of exactly 15000 is kept whole, and {5, 0} yields an
// empty string.
TEST(CrashLogTextCut, keepsTheMaxSizeCharactersThatEndOneBeforeTheLast) {
    struct Case {
        std::size_t length;
        int maxSize;
        std::size_t first;  // the position of the first character kept
        std::size_t kept;
    };
    const Case cases[] = {
        {20000, 15000, 4999, 15000}, {15001, 15000, 0, 15000}, {15000, 15000, 0, 15000},
        {10, 15000, 0, 10},          {0, 15000, 0, 0},          {5, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " / " + std::to_string(c.maxSize));
        const std::string text = digits(c.length);
        EXPECT_EQ(CrashLogText::cut(text, c.maxSize), text.substr(c.first, c.kept));
    }
}

// There are 23 characters here, so the cut starts at 23 - 4 - 1 = 18 and keeps two ø, E and N.
// Counting bytes could split a ø in half.
TEST(CrashLogTextCut, countsCharactersNotBytes) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "ø";  // two bytes each
    text += "END";
    EXPECT_EQ(CrashLogText::cut(text, 4), "øøEN");
}

TEST(CrashLogTextJoin, joinsNonEmptyFilesInOrderAndRepairsBadBytes) {
    testing_support::TempDir dir;
    auto write = [&](const char* name, const std::string& content) {
        std::ofstream(dir.path() / name, std::ios::binary) << content;
        return dir.path() / name;
    };
    auto older = write("older.log", "first\n");
    auto empty = write("empty.log", "");
    // 0xFF can't occur in UTF-8, so it comes back as the three bytes of U+FFFD.
    auto newer = write("newer.log", std::string("second \xff\n"));
    EXPECT_EQ(CrashLogText::joinFiles({older, empty, newer, dir.path() / "missing.log"}),
              "first\nsecond \xEF\xBF\xBD\n");
}

class CrashManagerLog : public app_shell_test::AppShellTest {};

TEST_F(CrashManagerLog, theReportCarriesTheDebugLogCutToFifteenThousandCharacters) {
    launch();
    auto* reporter = outside().headlessCrashReporter();
    // One long line pushes the log past 15000 characters, so the cut has to happen.
    RVN_DLOG("%@", std::string(30000, 'x'));
    RVN_DLOG("%@", "the last line");
    DebugLog::shared().flush();

    ASSERT_TRUE(reporter->sendReport());
    ASSERT_TRUE(reporter->lastReportLog());
    const std::string& text = *reporter->lastReportLog();
    EXPECT_EQ(text.size(), 15000u);
    const std::string whole = CrashLogText::joinFiles(DebugLog::shared().logFiles());
    EXPECT_EQ(text, whole.substr(whole.size() - 15001, 15000));
    EXPECT_NE(text.find("the last line"), std::string::npos);
}

TEST_F(CrashManagerLog, noLogTextBeforeTheLoggerExists) {
    install();
    platform::HeadlessCrashReporter reporter(std::make_shared<platform::OutsideCallLog>());
    // Without a launch there is no logger: the reporter's question gets no value, while the direct
    // getter gives an empty string.
    EXPECT_EQ(delegate->applicationLogForCrashManager(reporter), std::nullopt);
    EXPECT_EQ(delegate->getLogFilesContentWithMaxSize(100), "");
}

}  // namespace
