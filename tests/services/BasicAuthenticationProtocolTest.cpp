// The test environment's request interception against the carrier sandbox and a scripted
// loopback server, over real HTTP.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/BuildSettings.h"
#include "app/SettingsStore.h"
#include "platform/Bundle.h"
#include "platform/ByteEncoding.h"
#include "platform/UserDefaults.h"
#include "platform/net/HttpSession.h"
#include "sandbox/CarrierSandbox.h"
#include "services/BasicAuthenticationProtocol.h"
#include "services/DebugLog.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace {

using testing_support::LoopbackServer;

constexpr const char* user = "qwe123";
constexpr const char* password = "asd456";
constexpr const char* pushToken = "a1b2c3d4e5";

// Gives the sandbox the same credential the tests later look for in the Authorization header.
sandbox::SandboxOptions sandboxOptions() {
    sandbox::SandboxOptions options;
    options.testCredential = {user, password};
    return options;
}

// Outcome of one request. An empty error means that a response arrived, whatever its status, so
// tests check the error first and the status after it.
struct Answer {
    bool done = false;
    int status = 0;
    std::optional<platform::Error> error;
};

// One run of the application's start of the interception, in an environment of its own.
class InterceptedRun {
public:
    // The defaults describe a switched-on test environment with a device token, so a test names
    // only the settings in which it differs.
    struct Build {
        bool switchedOn = true;
        // Left empty, the bundle keeps its own sending address.
        std::optional<std::string> sendingURL;
        std::optional<std::string> token = pushToken;
        std::string analyticsHost = "analytics.example";
    };

    // The order matters: the bundle settings and the token are in place before start(), and the
    // session is created after it. The protocol object is local, and requests are sent after it
    // has gone, so the interception has to outlast it.
    InterceptedRun(const sandbox::CarrierSandbox& carrier, const Build& build) {
        auto& bundle = environment_.environment().bundle();
        bundle.setInfoDictionaryOverride(TestEnvironmentSettings::testEnvironmentKey,
                                         carrier.settings().at("testEnvironment"));
        bundle.setInfoDictionaryOverride(TestEnvironmentSettings::testEnvironmentActiveKey, build.switchedOn);
        bundle.setInfoDictionaryOverride(TestEnvironmentSettings::analyticsHostKey, build.analyticsHost);
        if (build.sendingURL) bundle.setInfoDictionaryOverride(BuildSettings::sendingURL, *build.sendingURL);
        if (build.token) SettingsStore::rvn_setDeviceToken(*build.token);
        BasicAuthenticationProtocol protocol;
        protocol.start();
        session_ = std::make_unique<platform::HttpSession>(environment_.queue(), platform::HttpSession::Options{});
    }

    // Sends one request and runs the queue until a callback marks the answer as done, so the tests
    // can read like synchronous code. If 20 seconds pass first, a failure is recorded and the
    // answer still has status 0 and no error.
    Answer get(const std::string& address) {
        Answer answer;
        platform::HttpSession::Request request = platform::HttpSession::Request::get(address);
        // Lets a 401 come back as an answer with a status, which the tests on unanswered
        // challenges compare.
        request.acceptAnyStatus = true;
        session_->send(
            request,
            [&answer](const platform::HttpTaskPtr& task, const std::string&) {
                answer.done = true;
                answer.status = task->response()->statusCode;
            },
            [&answer](const platform::HttpTaskPtr&, const platform::Error& error) {
                answer.done = true;
                answer.error = error;
            });
        EXPECT_TRUE(environment_.queue().runUntil([&] { return answer.done; }, 20));
        return answer;
    }

    testing_support::TestEnvironment& environment() { return environment_; }

private:
    testing_support::TestEnvironment environment_;
    // Declared after the environment, so it is destroyed first, while the queue it was given still
    // exists.
    std::unique_ptr<platform::HttpSession> session_;
};

class BasicAuthenticationProtocolTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the recorded requests start empty every
    // time.
    sandbox::CarrierSandbox carrier{sandboxOptions()};

    std::string sandboxUrl(const std::string& path) const { return carrier.baseURL() + path; }
    sandbox::RecordedRequest lastRequest(const std::string& path) const {
        const auto requests = carrier.requests(path);
        EXPECT_FALSE(requests.empty()) << path;
        // Calling back() on an empty list is undefined, so a missing request yields an empty
        // record after the failure above.
        return requests.empty() ? sandbox::RecordedRequest{} : requests.back();
    }
};

TEST_F(BasicAuthenticationProtocolTest, theDeviceHeaderComesOnlyInATestEnvironmentWithAToken) {
    struct Case {
        const char* name;
        InterceptedRun::Build build;
        const char* expected;  // "" for no header
    };
    // The second case shows that a sending address with ".qa." is enough even when the switch is
    // off. The last one still has the default token, so it shows that a token alone does not bring
    // the header.
    const Case cases[] = {
        {"switched on, with a token", {}, pushToken},
        {"a .qa. address", {.switchedOn = false, .sendingURL = "https://sende.qa.ravnor.example/sporing/sende"}, pushToken},
        {"no token", {.token = std::nullopt}, ""},
        {"outside the test environment", {.switchedOn = false}, ""},
    };
    for (const auto& c : cases) {
        // A new run per case, since the settings are put in place before the interception starts.
        InterceptedRun run(carrier, c.build);
        const auto answer = run.get(sandboxUrl("/sporing/receive.html"));
        ASSERT_FALSE(answer.error) << c.name;
        EXPECT_EQ(lastRequest("/sporing/receive.html").header(BasicAuthenticationProtocol::deviceHeader), c.expected)
            << c.name;
    }
}

TEST_F(BasicAuthenticationProtocolTest, theAnalyticsHostGetsNoDeviceHeader) {
    LoopbackServer analytics;
    analytics.get("/collect", LoopbackServer::text(200, "ok"));
    analytics.start();
    // The setting holds the host name without a port, while the request below adds one, so the
    // match has to be on the host alone. Switch and token keep their defaults, which would
    // otherwise bring the header.
    InterceptedRun run(carrier, {.analyticsHost = "localhost"});
    ASSERT_FALSE(run.get("http://localhost:" + std::to_string(analytics.port()) + "/collect").error);
    EXPECT_EQ(analytics.lastRequest().headerCount(BasicAuthenticationProtocol::deviceHeader), 0u);
}

TEST_F(BasicAuthenticationProtocolTest, theProtectedSendPagesOpenWithTheTestCredential) {
    InterceptedRun run(carrier, {});
    // Basic authentication sends the word Basic and the base64 form of "user:password".
    const std::string expected = "Basic " + platform::ByteEncoding::base64(std::string(user) + ":" + password);
    for (const char* path : {"/sporing/sende/hjemlevering", "/sporing/sende/toll"}) {
        const auto answer = run.get(sandboxUrl(path));
        ASSERT_FALSE(answer.error) << path;
        EXPECT_EQ(answer.status, 200) << path;
        // The last request is the one to check, because a challenged page may be asked for twice,
        // first without the credential.
        EXPECT_EQ(lastRequest(path).header("Authorization"), expected) << path;
        EXPECT_EQ(lastRequest(path).header(BasicAuthenticationProtocol::deviceHeader), pushToken) << path;
    }
}

TEST_F(BasicAuthenticationProtocolTest, aRedirectToAProtectedPageKeepsTheHeaderAndIsAnswered) {
    LoopbackServer server;
    // The redirect leads from one server to another, so the device header has to be present on the
    // request that follows it, not just on the first. The status 200 below shows that the
    // challenge there was answered as well.
    server.get("/go", LoopbackServer::redirect(302, sandboxUrl("/sporing/sende/toll")));
    server.start();
    InterceptedRun run(carrier, {});
    const auto answer = run.get(server.url("/go"));
    ASSERT_FALSE(answer.error);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(lastRequest("/sporing/sende/toll").header(BasicAuthenticationProtocol::deviceHeader), pushToken);
}

TEST_F(BasicAuthenticationProtocolTest, challengesOutsideTheProtectedPagesOrTheTestEnvironmentGoUnanswered) {
    LoopbackServer server;
    // The path resembles a protected send page, but the server and the realm are different ones.
    // Answering by path alone would hand the credential to this server and fail the test.
    server.get("/sporing/sende/retur", [](const httplib::Request&, httplib::Response& response) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"other\"");
    });
    server.start();
    {
        InterceptedRun run(carrier, {});
        EXPECT_EQ(run.get(server.url("/sporing/sende/retur")).status, 401);
        EXPECT_EQ(server.lastRequest().headerCount("Authorization"), 0u);
    }
    // Same sandbox page as in the tests that get 200, now with the switch off, so the 401 stays.
    InterceptedRun outside(carrier, {.switchedOn = false});
    EXPECT_EQ(outside.get(sandboxUrl("/sporing/sende/toll")).status, 401);
    // A single request means that the challenge was not followed by a second try.
    EXPECT_EQ(server.requestCount(), 1u);
}

// Reads in binary mode so that the bytes are searched as they are on disk. A file that cannot be
// opened gives an empty string.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

TEST_F(BasicAuthenticationProtocolTest, theCredentialReachesNeitherTheDiskNorTheDebugLog) {
    InterceptedRun run(carrier, {});
    auto& environment = run.environment().environment();
    // The log goes inside the data directory so that the walk below covers it, and it starts
    // before the request so that the request's own lines are included.
    DebugLog::shared().startFileLogging(environment.dataDirectory() / "Logs");
    ASSERT_EQ(run.get(sandboxUrl("/sporing/sende/hjemlevering")).status, 200);
    // Settings and log lines may still be in memory; both are written out before the files are
    // searched.
    environment.userDefaults().synchronize();
    DebugLog::shared().flush();
    // The credential could appear as the plain password or in the encoded form the header carries,
    // so both are searched for.
    const std::string encoded = platform::ByteEncoding::base64(std::string(user) + ":" + password);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(environment.dataDirectory())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string text = contentsOf(entry.path());
        EXPECT_EQ(text.find(password), std::string::npos) << entry.path();
        EXPECT_EQ(text.find(encoded), std::string::npos) << entry.path();
    }
    // Without any file the loop above would check nothing and the test would pass for no reason.
    EXPECT_GT(files, 0) << "the settings and the debug log were written";
}

}  // namespace
