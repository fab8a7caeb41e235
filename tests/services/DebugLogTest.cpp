/*
 * Checks the debug log through the files it leaves in a temporary directory and through its
 * observer. A test starts file logging, writes lines with an origin and a format, and calls flush
 * before it reads anything back, because the lines pass through a queue on their way to disk.
 * Several tests use more than one log on the same directory to stand for successive launches. The
 * last test covers which log shared() returns.
 */
#include "services/DebugLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Environment.h"
#include "support/TempDir.h"

namespace {

struct DebugLogTest : ::testing::Test {
    testing_support::TempDir dir;
    platform::Environment environment;

    static unsigned modeOf(const std::filesystem::path& path) {
        struct stat info {};
        // The mask keeps the permission bits and drops the file type. 0xFFFF lies above the
        // largest masked value, 07777, so a failed stat cannot match an expected mode.
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
    }

    static std::size_t count(const std::string& text, const std::string& needle) {
        std::size_t n = 0;
        // Moves on by one character, so overlapping matches count too: "aa" occurs twice in "aaa".
        for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            ++n;
        return n;
    }
};

TEST_F(DebugLogTest, lineCarriesFilledFormatAndOrigin) {
    DebugLog log;
    log.startFileLogging(dir.path());
    // The origin's path is cut to its last part in the written line: "/src/web/Screen.cpp" becomes
    // "Screen.cpp".
    log.write({"/src/web/Screen.cpp", "loadPage", 42},
              "webviewDidFailLoadWithError for request: %@ with code: %li",
              {"http://127.0.0.1/x", -1009L});
    log.flush();
    const auto text = log.collectLogText();
    EXPECT_NE(text.find("[Screen.cpp:42 loadPage] webviewDidFailLoadWithError for request: "
                        "http://127.0.0.1/x with code: -1009"),
              std::string::npos)
        << text;
}

TEST_F(DebugLogTest, relaunchReadsPreviousRunBeforeTheNewOne) {
    {
        // The block ends the first log without a flush, so its line has to reach the disk when the
        // log is destroyed.
        DebugLog first;
        first.startFileLogging(dir.path());
        first.write({__FILE__, __func__, __LINE__}, "first run", {});
    }
    DebugLog second;
    second.startFileLogging(dir.path());
    second.write({__FILE__, __func__, __LINE__}, "second run", {});
    second.flush();
    const auto files = second.logFiles();
    ASSERT_EQ(files.size(), 2u);
    const auto text = second.collectLogText();
    const auto first = text.find("first run");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, text.find("second run"));
}

TEST_F(DebugLogTest, runOutgrowingTwoFilesKeepsOnlyItsTwoNewest) {
    {
        DebugLog previous;
        previous.startFileLogging(dir.path());
        previous.write({__FILE__, __func__, __LINE__}, "previous run", {});
    }
    DebugLog log;
    log.startFileLogging(dir.path());
    const std::string filler(200, 'x');
    // With 200 filler characters each, the lines come to more than 200,000 characters, enough to
    // push out both the previous run and this run's own first line.
    for (int i = 0; i < 1000; ++i) log.write({__FILE__, __func__, __LINE__}, "line %d %@", {i, filler});
    log.flush();
    const auto text = log.collectLogText();
    EXPECT_EQ(count(text, "previous run"), 0u);
    EXPECT_EQ(count(text, "line 0 "), 0u);
    EXPECT_EQ(count(text, "line 999 "), 1u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_LE(std::filesystem::file_size(entry.path()), DebugLog::maximumFileSize);
    }
    EXPECT_EQ(files, 2u);
}

TEST_F(DebugLogTest, filesArePrivateInAPrivateDirectoryWhateverTheUmaskAndAfterRolling) {
    const auto logDir = dir.path() / "logs";
    std::filesystem::create_directories(logDir);
    // The directory and the old file start with wider permissions than the log wants, so it has to
    // tighten what exists, not just create new files correctly.
    std::filesystem::permissions(logDir, std::filesystem::perms(0755));
    {
        std::ofstream(logDir / DebugLog::fileName) << "written by an older build\n";
        std::filesystem::permissions(logDir / DebugLog::fileName, std::filesystem::perms(0644));
    }
    // With a umask of 0 nothing is masked off, so the private modes must come from the log itself.
    // The umask belongs to the whole process, hence the destructor that restores it even when an
    // assertion leaves the test early.
    struct OpenUmask {
        mode_t previous = ::umask(0);
        ~OpenUmask() { ::umask(previous); }
    } openUmask;
    DebugLog log;
    log.startFileLogging(logDir);
    const std::string filler(200, 'x');
    // The first pass checks the files right after the start, the old build's and the new one; the
    // second checks them again after 1000 lines have made the log roll.
    for (int lines : {1, 1000}) {
        for (int i = 0; i < lines; ++i) log.write({__FILE__, __func__, __LINE__}, "line %d %@", {i, filler});
        log.flush();
        SCOPED_TRACE(lines);
        EXPECT_EQ(modeOf(logDir), 0700u);
        ASSERT_EQ(log.logFiles().size(), 2u);
        for (const auto& file : log.logFiles()) EXPECT_EQ(modeOf(file), 0600u) << file;
    }
}

TEST_F(DebugLogTest, observerSeesLinesEvenWithoutAFile) {
    DebugLog log;
    std::string seen;
    log.setObserver([&](const std::string& text) { seen = text; });
    log.write({__FILE__, __func__, __LINE__}, "RVNLOG - %@", {"op - detail"});
    // Read without a flush, so the observer is called within write(). It gets the filled text
    // without the origin prefix.
    EXPECT_EQ(seen, "RVNLOG - op - detail");
    EXPECT_TRUE(log.logFiles().empty());
}

TEST_F(DebugLogTest, lineWrittenFromInsideAnObserverLeavesTheOuterLineIntact) {
    DebugLog outer;
    DebugLog inner;
    std::string innerSeen;
    std::string outerSeen;
    inner.setObserver([&](const std::string& text) { innerSeen = text; });
    outer.setObserver([&](const std::string& text) {
        // This write runs in the middle of the outer one. If both logs filled their text into one
        // common buffer, the outer line would be overwritten before it reached outerSeen or the
        // file.
        inner.write({__FILE__, __func__, __LINE__}, "inner %@", {"line"});
        outerSeen = text;
    });
    outer.startFileLogging(dir.path());
    outer.write({"/src/Outer.cpp", "outerCall", 7}, "outer %d", {1});
    outer.flush();
    EXPECT_EQ(outerSeen, "outer 1");
    EXPECT_EQ(innerSeen, "inner line");
    EXPECT_NE(outer.collectLogText().find("[Outer.cpp:7 outerCall] outer 1\n"), std::string::npos);
}

// More lines than the writer queues at once: whatever reaches the files is in the order written
// and ends with the last line.
TEST_F(DebugLogTest, linesOutrunningTheWriterStayInOrder) {
    DebugLog log;
    log.startFileLogging(dir.path());
    constexpr int lines = 30000;
    for (int i = 0; i < lines; ++i) log.write({__FILE__, __func__, __LINE__}, "line %d.", {i});
    log.flush();
    const auto text = log.collectLogText();
    int previous = -1;
    int found = 0;
    for (auto at = text.find("] line "); at != std::string::npos; at = text.find("] line ", at + 1)) {
        // "] line " has seven characters, so the number starts at at + 7, and stoi stops at the
        // full stop. The bracket ties the match to the end of the origin prefix.
        const int number = std::stoi(text.substr(at + 7));
        // Strictly greater allows gaps, where lines were dropped, but no repeats and no reversed
        // order.
        EXPECT_GT(number, previous);
        previous = number;
        ++found;
    }
    // Guards against a log that kept next to nothing, for which the order check would mean little.
    EXPECT_GT(found, 100);
    EXPECT_EQ(previous, lines - 1);
}

TEST_F(DebugLogTest, sharedLogBelongsToTheCurrentEnvironment) {
    DebugLog& outer = DebugLog::shared();
    EXPECT_EQ(&outer, &DebugLog::shared());
    {
        // The inner environment becomes the current one while it lives. When it ends, the
        // fixture's environment is current again, and the very same log object has to come back.
        platform::Environment inner;
        EXPECT_NE(&outer, &DebugLog::shared());
    }
    EXPECT_EQ(&outer, &DebugLog::shared());
}

}  // namespace
