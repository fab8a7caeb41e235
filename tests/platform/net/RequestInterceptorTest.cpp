// The loading system's interceptor inside HttpSession, over real HTTP to a loopback server.
#include "platform/net/RequestInterceptor.h"

#include "HttpSessionFixture.h"
#include "platform/ByteEncoding.h"
#include "platform/Environment.h"
#include "platform/net/RequestInterception.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;
using Request = HttpSession::Request;

constexpr const char* mark = "ExampleInterceptorHandled";
constexpr const char* header = "X-Example-Id";
// "localhost" reaches the same loopback server under another host name.
constexpr const char* untouchedHost = "localhost";

// Answers 200 with the expected credential, else 401 with a basic challenge.
LoopbackServer::Handler guarded(const std::string& user, const std::string& password) {
    const std::string expected = "Basic " + ByteEncoding::base64(user + ":" + password);
    return [expected](const httplib::Request& request, httplib::Response& response) {
        if (request.get_header_value("Authorization") == expected) {
            response.set_content("inside", "text/plain");
            return;
        }
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"test\"");
        response.set_content("locked", "text/plain");
    };
}

class RequestInterceptorTest : public HttpSessionFixture {
protected:
    Environment environment;
    std::optional<std::string> value = "token-1";

    void SetUp() override {
        HttpSessionFixture::SetUp();
        server.get("/echo", LoopbackServer::echo());
        server.get("/guarded/.*", guarded("tester", "secret"));
        server.get("/other/.*", guarded("tester", "secret"));
        server.get("/wrong/.*", guarded("tester", "not-this"));
        makeSession();
        RequestInterception::registerInterceptor(std::make_shared<RequestInterceptor>(rules()));
    }

    RequestInterceptor::Rules rules() {
        RequestInterceptor::Rules rules;
        rules.handledMark = mark;
        rules.headerName = header;
        rules.headerValue = [this] { return value; };
        rules.untouchedHost = untouchedHost;
        const std::string host = "127.0.0.1:" + std::to_string(server.port());
        rules.protectedFragments = {host + "/guarded", host + "/wrong"};
        rules.credential = BasicCredential{"tester", "secret"};
        return rules;
    }

    std::string localhostUrl(const std::string& path) const {
        return "http://localhost:" + std::to_string(server.port()) + path;
    }

    std::shared_ptr<Outcome> fetch(const std::string& address) {
        auto outcome = send(Request::get(address));
        wait(outcome);
        return outcome;
    }
};

TEST_F(RequestInterceptorTest, takenRequestsCarryTheHeaderAndTheMark) {
    struct Case {
        const char* name;
        bool untouched;
        std::optional<std::string> value;
        const char* expectedHeader;  // none: no field
        bool marked;
    };
    const Case cases[] = {
        {"with a value", false, "token-1", "token-1", true},
        {"without a value", false, std::nullopt, nullptr, true},
        {"with a line break in the value", false, "a\r\nX-Other: 1", nullptr, true},
        {"to the untouched host", true, "token-1", nullptr, false},
    };
    for (const auto& c : cases) {
        value = c.value;
        auto outcome = fetch(c.untouched ? localhostUrl("/echo") : server.url("/echo"));
        ASSERT_FALSE(outcome->error) << c.name << ": " << outcome->error->description;
        const auto received = server.lastRequest();
        EXPECT_EQ(received.headerCount(header), c.expectedHeader ? 1u : 0u) << c.name;
        if (c.expectedHeader) {
            EXPECT_EQ(received.header(header), c.expectedHeader) << c.name;
        }
        EXPECT_EQ(outcome->task->request().properties.count(mark), c.marked ? 1u : 0u) << c.name;
        EXPECT_EQ(received.headerCount(mark), 0u) << c.name << ": the mark is never sent";
    }
}

TEST_F(RequestInterceptorTest, theTakingRulesFollowSchemeMarkAndHost) {
    const RequestInterceptor interceptor(rules());
    struct Case {
        const char* address;
        bool marked;
        bool taken;
    };
    const Case cases[] = {
        {"HTTPS://parcels.example/a", false, true},
        {"http://parcels.example/a", false, true},
        {"http://parcels.example/a", true, false},
        {"http://LOCALHOST/a", false, false},
        {"ftp://parcels.example/a", false, false},
    };
    for (const auto& c : cases) {
        HttpRequest request{"GET", *Url::parse(c.address), {}, {}, {}};
        if (c.marked) interceptor.setRequestAlreadyHandled(request);
        EXPECT_EQ(interceptor.canInitWithRequest(request), c.taken) << c.address;
    }
}

TEST_F(RequestInterceptorTest, redirectedRequestsAreTakenAgain) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        bool headerAtTheEnd;
    };
    const Case cases[] = {
        {"within the host", server.url("/hop"), server.url("/echo"), true},
        {"to the untouched host", server.url("/hop"), localhostUrl("/echo"), false},
        {"from the untouched host", localhostUrl("/hop"), server.url("/echo"), true},
    };
    for (const auto& c : cases) {
        server.get("/hop", LoopbackServer::redirect(302, c.to));
        auto outcome = fetch(c.from);
        ASSERT_FALSE(outcome->error) << c.name << ": " << outcome->error->description;
        const auto received = server.lastRequest();
        EXPECT_EQ(received.path, "/echo") << c.name;
        EXPECT_EQ(received.headerCount(header), c.headerAtTheEnd ? 1u : 0u) << c.name;
        EXPECT_EQ(outcome->task->response()->url.string(), c.to) << c.name;
    }
}

TEST_F(RequestInterceptorTest, challengesOnProtectedAddressesGetTheCredential) {
    auto outcome = fetch(server.url("/guarded/page"));
    ASSERT_FALSE(outcome->error) << outcome->error->description;
    EXPECT_EQ(outcome->body, "inside");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].headerCount("Authorization"), 0u) << "nothing is sent before the challenge";
    EXPECT_EQ(requests[1].header("Authorization"), "Basic " + ByteEncoding::base64("tester:secret"));
    EXPECT_EQ(requests[1].header(header), "token-1");
}

TEST_F(RequestInterceptorTest, theCredentialIsNotKeptForTheNextLoad) {
    fetch(server.url("/guarded/page"));
    fetch(server.url("/guarded/page"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].headerCount("Authorization"), 0u);
}

TEST_F(RequestInterceptorTest, challengesElsewhereGoBackUnanswered) {
    auto outcome = fetch(server.url("/other/page"));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->statusCode, 401);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest().headerCount("Authorization"), 0u);
}

TEST_F(RequestInterceptorTest, aRefusedCredentialIsCancelledAtTheThirdChallenge) {
    auto outcome = fetch(server.url("/wrong/page"));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::userCancelledAuthentication);
    EXPECT_EQ(server.requestCount(), 3u) << "the first request and two answers";
}

TEST_F(RequestInterceptorTest, withNothingRegisteredRequestsGoOutAsTheyAre) {
    RequestInterception::registerInterceptor(nullptr);
    auto outcome = fetch(server.url("/guarded/page"));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->statusCode, 401);
    EXPECT_EQ(server.lastRequest().headerCount(header), 0u);
    EXPECT_TRUE(outcome->task->request().properties.empty());
}

}  // namespace
}  // namespace platform
