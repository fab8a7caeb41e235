/*
 * Checks the text, the path and the gating of the log lines sent to the remote logger. The fixture
 * points the bundle's base address at a loopback server, stores a device token and captures what
 * goes to the debug log. A test writes through the shared logger, settles the queue and compares
 * the requests the server recorded. Sending goes through the queue, so nothing can be counted or
 * read before it has settled.
 */
#include "services/RVNSharedErrorLogger.h"

#include <gtest/gtest.h>

#include <set>

#include "app/BuildSettings.h"
#include "app/SettingsStore.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "services/DebugLog.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace {

struct RVNSharedErrorLoggerTest : ::testing::Test {
    // Declared before the environment, so it is destroyed after it.
    testing_support::LoopbackServer server;
    testing_support::TestEnvironment test;
    std::vector<std::string> debugLines;

    void SetUp() override {
        // The pattern leaves the device kind open, so a line sent under an unexpected kind is
        // still recorded and shows up in the path comparison.
        server.get("/sporing/mobile/logger/.*", testing_support::LoopbackServer::text(200, "ok"));
        server.start();
        test.environment().bundle().setInfoDictionaryOverride(BuildSettings::trakkoURL,
                                                              server.url("/sporing"));
        DebugLog::shared().setObserver([this](const std::string& line) { debugLines.push_back(line); });
        SettingsStore::rvn_setDeviceToken("a1b2c3");
    }

    // Every line sent, in order of arrival, once the queue has settled.
    std::vector<testing_support::RecordedRequest> sent() {
        EXPECT_TRUE(test.queue().settle(10));
        return server.requests();
    }

    static std::string content(const testing_support::RecordedRequest& request) {
        auto it = request.params.find("content");
        return it == request.params.end() ? "<none>" : it->second;
    }
};

TEST_F(RVNSharedErrorLoggerTest, logStringJoinsFurtherTextsAfterTheFirstAndMirrorsToTheDebugLog) {
    RVNSharedErrorLogger::sharedLogger().logString(
        {"RVNOAuthClient continueOauthQueue", "Getting new access token ", "api/oauth/accesstoken"});
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/sporing/mobile/logger/iOS/mobile/trakko/log.html");
    // Only the first text is followed by " - "; the rest are joined with nothing between them. The
    // space before "api/oauth/accesstoken" is the one that ends the second text.
    EXPECT_EQ(content(requests[0]),
              "DeviceToken: a1b2c3 build:100 RVNOAuthClient continueOauthQueue - Getting new access "
              "token api/oauth/accesstoken");
    ASSERT_FALSE(debugLines.empty());
    // The debug log gets the same composed text, with "RVNLOG - " in place of the token and build.
    EXPECT_EQ(debugLines.back(),
              "RVNLOG - RVNOAuthClient continueOauthQueue - Getting new access token api/oauth/accesstoken");
}

TEST_F(RVNSharedErrorLoggerTest, lineCompositionRules) {
    auto& logger = RVNSharedErrorLogger::sharedLogger();
    logger.logString({"single"});
    // A first text that is none ends the line at once, leaving just the prefix, without even the "
    // - ".
    logger.logString({std::nullopt, "ignored"});
    logger.logString({"stops", std::nullopt, "after none"});
    RVNSharedErrorLogger::logErrorStrings("startRegisterPush", "401", std::nullopt);
    // Unlike logString, a none in the middle is skipped and does not end the line. Each text
    // present brings its own leading space, which after the prefix's final space gives two:
    // "build:100  first third".
    RVNSharedErrorLogger::logErrorStrings("first", std::nullopt, "third");
    // Compared as a multiset, so the order of arrival does not matter but a line sent twice would
    // still be noticed.
    std::multiset<std::string> got;
    for (const auto& request : sent()) got.insert(content(request));
    const std::multiset<std::string> expected = {
        "DeviceToken: a1b2c3 build:100 single - ",
        "DeviceToken: a1b2c3 build:100 ",
        "DeviceToken: a1b2c3 build:100 stops - ",
        "DeviceToken: a1b2c3 build:100  startRegisterPush 401",
        "DeviceToken: a1b2c3 build:100  first third",
    };
    EXPECT_EQ(got, expected);
}

TEST_F(RVNSharedErrorLoggerTest, levelsDecideWhichEntryPointSends) {
    struct Case {
        int level;
        bool logStringSends;
        bool logErrorStringsSends;
    };
    // The levels are not a rising scale: 0 and 2 let both entry points send, 1 silences both, and
    // 3 lets only logErrorStrings through.
    for (const auto& c : {Case{0, true, true}, Case{1, false, false}, Case{2, true, true},
                          Case{3, false, true}}) {
        auto& logger = RVNSharedErrorLogger::sharedLogger();
        logger.setErrorLoggingLevel(c.level);
        // The server's count runs on across the rounds, so each round measures from its own start.
        // At level 3 the difference is 0 after logString and 1 after logErrorStrings.
        const auto before = server.requestCount();
        logger.logString({"logString"});
        EXPECT_TRUE(test.queue().settle(10));
        EXPECT_EQ(server.requestCount() - before, c.logStringSends ? 1u : 0u) << c.level;
        RVNSharedErrorLogger::logErrorStrings("logErrorStrings", std::nullopt, std::nullopt);
        EXPECT_TRUE(test.queue().settle(10));
        EXPECT_EQ(server.requestCount() - before, (c.logStringSends ? 1u : 0u) + (c.logErrorStringsSends ? 1u : 0u))
            << c.level;
    }
}

TEST_F(RVNSharedErrorLoggerTest, deviceKindFollowsTheIdiomAndAMissingTokenStillSends) {
    SettingsStore::rvn_setDeviceToken(std::nullopt);
    struct Case {
        platform::UserInterfaceIdiom idiom;
        const char* kind;
    };
    // An unspecified idiom counts as a mobile, while any other idiom has the kind "unknown".
    const Case cases[] = {{platform::UserInterfaceIdiom::pad, "tablet"},
                          {platform::UserInterfaceIdiom::phone, "mobile"},
                          {platform::UserInterfaceIdiom::unspecified, "mobile"},
                          {platform::UserInterfaceIdiom::other, "unknown"}};
    for (const auto& c : cases) {
        test.environment().device().setUserInterfaceIdiom(c.idiom);
        // This entry point takes a finished line: it gets the token and build prefix but no " - ".
        RVNSharedErrorLogger::sharedLogger().startSubmittingLog("line");
        const auto requests = sent();
        ASSERT_FALSE(requests.empty());
        // The recorded requests pile up over the loop, and the last one belongs to this round
        // because the queue settles each time.
        EXPECT_EQ(requests.back().path, std::string("/sporing/mobile/logger/iOS/") + c.kind + "/trakko/log.html");
        EXPECT_EQ(content(requests.back()), "DeviceToken: (null) build:100 line");
    }
}

TEST_F(RVNSharedErrorLoggerTest, failedSendIsDroppedQuietly) {
    testing_support::LoopbackServer::RefusingPort refusing;
    testing_support::TestEnvironment other;
    other.environment().bundle().setInfoDictionaryOverride(BuildSettings::trakkoURL, refusing.url());
    RVNSharedErrorLogger::sharedLogger().logString({"lost"});
    // The logger reports no outcome, so the check is that the queue still comes to rest after the
    // connection is refused.
    EXPECT_TRUE(other.queue().settle(10));
}

}  // namespace
