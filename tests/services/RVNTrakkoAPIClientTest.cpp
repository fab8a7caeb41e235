/*
 * Scripts a loopback server as the tracking and identity services and turns its recorded traffic
 * into values that tests can compare. The fixture starts the server, points the bundle settings at
 * it and then hooks into the debug log and the shared client. A test scripts its answers, starts
 * an operation, calls settle() to let the continuations run and then reads requests, log lines or
 * sharing actions. The tests at the end cover the lifetime of the shared client and the timing of
 * its continuations.
 */
#include "RVNTrakkoAPIClientTest.h"

#include <string_view>

#include "app/BuildSettings.h"
#include "auth/RVNOAuthToken.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Bundle.h"
#include "platform/net/Url.h"
#include "services/DebugLog.h"

namespace trakko_testing {

namespace {
// Has to match the start of a logged line exactly, including the final space.
constexpr std::string_view contentPrefix = "DeviceToken: (null) build:100 ";
}

TrakkoClientFixture::TrakkoClientFixture() {
    server.get(loggerPath, testing_support::LoopbackServer::text(200, "ok"));
    server.start();
    auto& bundle = test.environment().bundle();
    bundle.setInfoDictionaryOverride(BuildSettings::trakkoURL, server.url(trakkoPath));
    bundle.setInfoDictionaryOverride(BuildSettings::ravnorIDURL, server.url("/id"));
    DebugLog::shared().setObserver([this](const std::string& line) { debugLines.push_back(line); });
    client().setSharingActionRecorder([this](const std::string& action, const std::string& label) {
        sharingActions.push_back(action + "|" + label);
    });
}

// The observer captures this fixture, so it is removed before the list it appends to is destroyed.
TrakkoClientFixture::~TrakkoClientFixture() { DebugLog::shared().setObserver(nullptr); }

void TrakkoClientFixture::storeValidToken() {
    RVNOAuthTokenStore::setOauthToken(RVNOAuthToken::oAuthTokenWithAccessToken(
        "stored-access", "stored.identity.token", "refresh-1", "Bearer", 3600));
}

void TrakkoClientFixture::storeExpiredToken() {
    // The negative lifetime puts the expiry in the past from the start, so no waiting is needed.
    RVNOAuthTokenStore::setOauthToken(RVNOAuthToken::oAuthTokenWithAccessToken(
        "stored-access", "stored.identity.token", "refresh-1", "Bearer", -60));
}

void TrakkoClientFixture::settle() { ASSERT_TRUE(test.queue().settle(20)); }

std::vector<testing_support::RecordedRequest> TrakkoClientFixture::requestsFor(const std::string& path) const {
    std::vector<testing_support::RecordedRequest> matching;
    for (auto& request : server.requests()) {
        if (request.path == path) matching.push_back(std::move(request));
    }
    return matching;
}

// A wrong count is a non-fatal failure, so the test goes on with the first match, or with a blank
// request when there is none.
testing_support::RecordedRequest TrakkoClientFixture::onlyRequestFor(const std::string& path) const {
    auto matching = requestsFor(path);
    EXPECT_EQ(matching.size(), 1u) << path;
    return matching.empty() ? testing_support::RecordedRequest{} : matching.front();
}

std::vector<std::string> TrakkoClientFixture::remoteLogLines() const {
    std::vector<std::string> lines;
    for (const auto& request : requestsFor(loggerPath)) {
        const auto content = request.params.find("content");
        if (content == request.params.end()) continue;
        const std::string& text = content->second;
        // A line with another prefix is kept whole, so the mismatch shows up in the comparison.
        lines.push_back(text.starts_with(contentPrefix) ? text.substr(contentPrefix.size()) : text);
    }
    return lines;
}

// Gives " op 401 denied" for a reason of "denied" and " op 401" without one. The leading space is
// part of the line and comes on top of the one ending the prefix.
std::string TrakkoClientFixture::failureLine(const std::string& operation, long status,
                                             const std::optional<std::string>& reason) {
    return " " + operation + " " + std::to_string(status) + (reason ? " " + *reason : std::string());
}

std::vector<std::string> formPairs(const testing_support::RecordedRequest& request) {
    std::vector<std::string> pairs;
    std::string_view body = request.body;
    while (!body.empty()) {
        const auto end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        const auto equals = pair.find('=');
        // Decoding happens after splitting, so an escaped ampersand or equals sign stays inside
        // its value. "a%5B%5D=1&b" gives "a[]=1" and "b=".
        const std::string name = platform::Url::percentDecode(pair.substr(0, equals), true);
        const std::string value =
            equals == std::string_view::npos ? "" : platform::Url::percentDecode(pair.substr(equals + 1), true);
        pairs.push_back(name + "=" + value);
        // Needed to end the loop: npos + 1 wraps to 0, which would remove nothing and read the
        // last pair forever.
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return pairs;
}

}  // namespace trakko_testing

namespace {

using trakko_testing::TrakkoClientFixture;

struct RVNTrakkoAPIClientTest : TrakkoClientFixture {};

TEST_F(RVNTrakkoAPIClientTest, sharedClientIsOneInstancePerEnvironmentOnTheTrakkoAddress) {
    auto& first = RVNTrakkoAPIClient::sharedClient();
    EXPECT_EQ(&first, &RVNTrakkoAPIClient::sharedClient());
    EXPECT_EQ(first.trakkoURL(), server.url(trakkoPath));
    {
        testing_support::TestEnvironment other;
        other.environment().bundle().setInfoDictionaryOverride(BuildSettings::trakkoURL, "http://127.0.0.1:9/x");
        // The nested environment gets a client of its own while it lives; once it is gone the
        // first client is current again.
        EXPECT_NE(&RVNTrakkoAPIClient::sharedClient(), &first);
        EXPECT_EQ(RVNTrakkoAPIClient::sharedClient().trakkoURL(), "http://127.0.0.1:9/x");
    }
    EXPECT_EQ(&RVNTrakkoAPIClient::sharedClient(), &first);
}

TEST_F(RVNTrakkoAPIClientTest, continuationsAreNeverCalledFromInsideTheOperation) {
    server.post("/sporing/api/receive/push/register.json", testing_support::LoopbackServer::text(200, "{}"));
    storeValidToken();
    bool called = false;
    client().startRegisterPushIDWithDeviceID("dev", "nb", "ravnor", true, true, [&called] { called = true; },
                                             nullptr);
    // A valid stored token needs no refresh, which is when a continuation could most easily run
    // too early.
    EXPECT_FALSE(called);
    settle();
    EXPECT_TRUE(called);
}

}  // namespace
