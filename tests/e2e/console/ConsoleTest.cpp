/*
 * Feeds whole scripts to a console session and checks the exit status, the dumps on standard
 * output and the messages on standard error. Most tests go through one helper that builds a
 * session from a set of options, runs the script and hands back the three results after the
 * session has ended. Tests of start-up build the session directly, because a bad settings file or
 * state directory throws from its constructor before a script could run. Files and state
 * directories made by a test live in a scratch directory of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "CommandTable.h"
#include "Console.h"
#include "ConsoleSession.h"
#include "platform/Environment.h"
#include "support/TempDir.h"
#include "BuildPaths.h"

namespace {

struct Outcome {
    // Stays -1 until the console has returned a status.
    int status = -1;
    std::string out;
    std::string err;
};

sim::SimOptions options(bool sandbox = false) {
    sim::SimOptions given;
    given.resourcesDir = TRAKKO_RESOURCES_DIR;
    given.sandbox = sandbox;
    // Check mode is on by default here, so "# expect:" lines are evaluated. The test for plain
    // comments turns it off.
    given.check = true;
    return given;
}

Outcome runScript(const std::string& script, const sim::SimOptions& given, bool interactive = false) {
    Outcome outcome;
    std::ostringstream out;
    std::ostringstream err;
    {
        // The session and console write to both streams, so the streams are declared outside this
        // block. The block ends the session before the texts are read, which includes anything
        // written while it shuts down and lets a following run reuse the same state directory.
        sim::ConsoleSession session(given, out, err);
        sim::Console console(session, given.check, err);
        std::istringstream input(script);
        outcome.status = console.run(input, "test.sim", interactive);
    }
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

std::size_t lines(const std::string& text) {
    std::size_t count = 0;
    // Counts line ends, so a last line without one would not be counted.
    for (char c : text) count += c == '\n' ? 1 : 0;
    return count;
}

TEST(Console, aScriptErrorIsOneLineOnStderrAndExitStatus2) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"dump\nbogus 1\ndump\n", "test.sim:2: unknown command \"bogus\""},
        {"tap right\n", "test.sim:1: tap: the application has not launched"},
        {"advance soon\n", "test.sim:1: advance: \"soon\" is not a number of seconds"},
        {"reachability 5g\n", "test.sim:1: reachability: \"5g\" is not one of wifi|cellular|none"},
        {"defaults key {\"an\": \"object\"}\n", "test.sim:1: defaults: a setting is a boolean"},
        {"page route {\"open\": 1\n", "test.sim:1: unbalanced brackets"},
        {"# expect: .badge = 0\n", "test.sim:1: an expectation needs a dump before it"},
        {"dump\n# expect: .badge ~ 0\n", "test.sim:2: an expectation is"},
        {"fault /id 500\n", "test.sim:1: fault: needs --sandbox"},
        {"link ${noSuchSetting}\n", "test.sim:1: unknown variable ${noSuchSetting}"},
        {"screenshot shot.png\n", "test.sim:1: screenshot: exists only in the window"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runScript(c.script, options());
        EXPECT_EQ(outcome.status, sim::Console::exitScriptError) << c.script;
        EXPECT_EQ(lines(outcome.err), 1u) << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_LE(lines(outcome.out), 1u) << "nothing runs after the error";
    }
}

TEST(Console, failedExpectationsAreReportedAndGiveExitStatus1) {
    const Outcome outcome = runScript("dump\n# expect: .loggedIn = true\n# expect: .badge = 0\n# expect: .tokenStored = true\n",
                                      options());
    EXPECT_EQ(outcome.status, sim::Console::exitExpectationFailed);
    EXPECT_NE(outcome.err.find("test.sim:2: expected .loggedIn = true, found false"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("test.sim:4:"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("test.sim:3:"), std::string::npos) << outcome.err;
}

TEST(Console, expectationsAreCommentsOutsideCheckMode) {
    sim::SimOptions given = options();
    given.check = false;
    // The same expectation fails in check mode, so a good status here shows that it was not
    // evaluated.
    EXPECT_EQ(runScript("dump\n# expect: .loggedIn = true\n", given).status, sim::Console::exitOk);
}

TEST(Console, everyDumpIsOneLineOfJson) {
    // Three dumps are written but only two print, because quit comes before the last. The second
    // is the one to parse, as it follows the change to deviceToken.
    const Outcome outcome = runScript("dump\ndefaults deviceToken \"abc\"\ndump\nquit\ndump\n", options());
    EXPECT_EQ(outcome.status, sim::Console::exitOk);
    std::istringstream out(outcome.out);
    std::string first;
    std::string second;
    std::getline(out, first);
    std::getline(out, second);
    EXPECT_EQ(lines(outcome.out), 2u) << "quit ends the script";
    const auto dump = nlohmann::json::parse(second);
    EXPECT_EQ(dump["settings"]["deviceToken"], "abc");
    for (const char* member : {"selectedTab", "tabs", "presented", "alerts", "tabBarHidden", "navigationBarHidden",
                               "statusBar", "webViews", "loggedIn", "tokenStored", "settings", "cookies", "webCookies",
                               "shortcutItems", "badge", "bridge", "requests", "analytics", "indicator"}) {
        EXPECT_TRUE(dump.contains(member)) << member;
    }
    // The member is present but null, so a script can tell a run without a sandbox from a sandbox
    // that has had no requests.
    EXPECT_TRUE(dump["requests"].is_null()) << "no sandbox, no requests";
}

TEST(Console, interactivelyAnErrorIsReportedAndReadingGoesOn) {
    // The unknown command does not end the run: the dump after it still prints its line, and the
    // status is that of success, unlike the same mistake in a script file.
    const Outcome outcome = runScript("bogus\ndump\n", options(), true);
    EXPECT_EQ(outcome.status, sim::Console::exitOk);
    EXPECT_NE(outcome.err.find("unknown command"), std::string::npos);
    EXPECT_EQ(lines(outcome.out), 1u);
}

TEST(Console, pushDeliversInTheCurrentStateAndIsRefusedBeforeTheLaunch) {
    // The badge of 4 comes from the push itself, and the fetch completion shows that the
    // application answered it. The second run differs in having no launch before the push, which
    // makes the push a script error.
    const Outcome delivered = runScript(
        "launch\npush {\"aps\": {\"badge\": 4}}\ndump\n# expect: .badge = 4\n# expect: .fetchCompletions = [\"noData\"]\n",
        options(true));
    EXPECT_EQ(delivered.status, sim::Console::exitOk) << delivered.err;
    EXPECT_EQ(runScript("push {\"aps\": {}}\n", options(true)).status, sim::Console::exitScriptError);
}

TEST(Console, theStateDirectorySurvivesTheSessionWhenGiven) {
    const testing_support::TempDir scratch;
    const std::filesystem::path directory = scratch.path() / "state";
    sim::SimOptions given = options();
    given.stateDir = directory;
    // Each run builds and ends its own session, so the value can reach the next run only through
    // the directory. The third run adds a relaunch inside the session, which must keep the value
    // too.
    ASSERT_EQ(runScript("defaults locationUser \"lu-1\"\n", given).status, sim::Console::exitOk);
    EXPECT_EQ(runScript("dump\n# expect: .settings.locationUser = \"lu-1\"\n", given).status, sim::Console::exitOk);
    EXPECT_EQ(runScript("relaunch\ndump\n# expect: .settings.locationUser = \"lu-1\"\n", given).status, sim::Console::exitOk);

    std::filesystem::path temporary;
    {
        std::ostringstream out;
        std::ostringstream err;
        sim::ConsoleSession session(options(), out, err);
        // No state directory is given here, so the session makes a temporary one. Its path is
        // copied out of the block to allow a look at the disk once the session is gone.
        temporary = session.run().environment().dataDirectory();
        EXPECT_TRUE(std::filesystem::is_directory(temporary));
    }
    EXPECT_FALSE(std::filesystem::exists(temporary)) << "a temporary state directory goes with the session";
}

}  // namespace

namespace {

// Each test has its own directory: test processes run side by side.
std::filesystem::path writeFile(const testing_support::TempDir& directory, const std::string& text) {
    const auto path = directory.path() / "settings.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned. A second call with the same directory replaces the file.
    std::ofstream(path) << text;
    return path;
}

TEST(Console, aSettingsFileGivesTheBuildSettings) {
    const testing_support::TempDir scratch;
    const auto file = writeFile(scratch,
                                R"({"trakkoURL": "http://127.0.0.1:9/sporing", "clients": {"main": {"clientID": "c1"}}})");
    sim::SimOptions given = options();
    given.settingsFile = file;
    // A dotted name walks into nested settings, so clients.main.clientID gives c1. The file has no
    // CFBundleVersion, so the 100 has to come from outside it. The variables are replaced inside a
    // quoted word, and the result is stored as one string.
    const Outcome outcome = runScript(
        "defaults locationUser \"${trakkoURL} ${clients.main.clientID} ${CFBundleVersion}\"\ndump\n"
        "# expect: .settings.locationUser = \"http://127.0.0.1:9/sporing c1 100\"\n",
        given);
    EXPECT_EQ(outcome.status, sim::Console::exitOk) << outcome.err;
}

TEST(Console, anUnusableSettingsFileStopsTheStart) {
    const testing_support::TempDir scratch;
    // This is valid JSON but an array, so parsing succeeds and the session must refuse it for its
    // shape. The second case below is a path with no file behind it.
    const auto file = writeFile(scratch, "[1, 2]");
    sim::SimOptions given = options();
    given.settingsFile = file;
    std::ostringstream out;
    EXPECT_THROW(sim::ConsoleSession(given, out, out), std::runtime_error);
    given.settingsFile = file.string() + ".missing";
    EXPECT_THROW(sim::ConsoleSession(given, out, out), std::runtime_error);
}

}  // namespace

namespace {

// The start-up failure's message, or an empty text when the session started.
std::string startFailure(const sim::SimOptions& given) {
    std::ostringstream out;
    // Only runtime errors are turned into text. Another kind of exception leaves this function and
    // fails the test.
    try {
        sim::ConsoleSession session(given, out, out);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(Console, aMalformedSettingsFileNamesTheParsersFindingAndPosition) {
    const testing_support::TempDir scratch;
    sim::SimOptions given = options();
    // The colon is missing on the third line of the text, where the parser meets the number 1
    // instead. The message must keep that position and finding but drop the library's own
    // bracketed prefix.
    given.settingsFile = writeFile(scratch, "{\n  \"trakkoURL\": \"http://127.0.0.1:9\",\n  \"ravnorIDURL\" 1\n}\n");
    const std::string message = startFailure(given);
    EXPECT_NE(message.find("is not JSON: parse error at line 3, column "), std::string::npos) << message;
    EXPECT_NE(message.find("unexpected number literal; expected ':'"), std::string::npos) << message;
    EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
}

TEST(Console, aStateDirectoryThatCannotBeUsedSaysWhy) {
    const testing_support::TempDir scratch;
    const auto file = writeFile(scratch, "{}");
    const struct {
        std::filesystem::path stateDir;
        std::string why;
    } cases[] = {
        {file, "it is a file, not a directory"},
        {file / "state", file.string() + " is a file, not a directory"},
    };
    // The first case names the file itself as the state directory, the second a path beneath it.
    // In the second the message has to name the file that stands in the way, not the path that was
    // asked for.
    for (const auto& c : cases) {
        sim::SimOptions given = options();
        given.stateDir = c.stateDir;
        const std::string message = startFailure(given);
        EXPECT_NE(message.find("as the state directory: " + c.why), std::string::npos) << message;
    }
}

}  // namespace

namespace {

TEST(Console, helpDescribesEveryCommandAndMarksThoseThatNeedLaunch) {
    // Help goes to standard error, so standard output keeps to dumps and the checks below read
    // outcome.err.
    const Outcome outcome = runScript("help\n", options());
    ASSERT_EQ(outcome.status, sim::Console::exitOk) << outcome.err;
    for (const sim::CommandSpec& command : sim::commandList()) {
        SCOPED_TRACE(command.name);
        ASSERT_NE(command.description, nullptr);
        ASSERT_NE(std::string(command.description), "");
        const std::string usage = std::string("  ") + command.usage;
        // A usage text is followed by a star if the command needs a launched application and by
        // two spaces otherwise. Including that suffix also keeps a usage from matching a longer
        // one that begins the same way.
        const auto at = outcome.err.find(usage + (command.needsLaunch ? " *" : "  "));
        ASSERT_NE(at, std::string::npos) << outcome.err;
        // Cuts from the usage to the end of its line, so the description must stand beside its own
        // command. With no line end left, the length becomes very large and substr stops at the
        // end of the text.
        const std::string line = outcome.err.substr(at, outcome.err.find('\n', at) - at);
        EXPECT_NE(line.find(command.description), std::string::npos) << line;
    }
    EXPECT_NE(outcome.err.find("launch [push=<json>] [shortcut=<type>] [location]  "), std::string::npos)
        << "launch itself needs no launched application";
    EXPECT_NE(outcome.err.find("tab <index> *"), std::string::npos);
}

}  // namespace
