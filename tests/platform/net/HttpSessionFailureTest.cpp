/*
 * Drives sessions into failures and checks the error that reaches the continuation. Most tests
 * follow one course: register an answer on the loopback server, make a session, send, run the main
 * queue until the continuation ran, then read the outcome. How far a request got shows in the
 * task: it may be missing when the request was refused up front, lacks a response when the
 * connection failed, and keeps the response when an answer arrived but was judged a failure.
 * Cancelling a request or destroying its session still delivers one error through the queue.
 */
#include "platform/net/HttpSession.h"

#include "HttpSessionFixture.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;
using Request = HttpSession::Request;

class HttpSessionFailureTest : public HttpSessionFixture {};

TEST_F(HttpSessionFailureTest, refusedConnectionIsCannotConnectToHost) {
    LoopbackServer::RefusingPort refusing;
    makeSession({.baseAddress = refusing.url("/api/")});
    auto outcome = send(Request::get("x"));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::cannotConnectToHost);
    EXPECT_EQ(outcome->error->domain, "NSURLErrorDomain");
    EXPECT_EQ(outcome->error->failingURL, refusing.url("/api/x"));
    ASSERT_TRUE(outcome->task);
    // The task exists because the request was tried, but no answer came, so it has a request and
    // no response.
    EXPECT_EQ(outcome->task->response(), nullptr);
    EXPECT_EQ(outcome->task->request().url.string(), refusing.url("/api/x"));
}

TEST_F(HttpSessionFailureTest, answerSlowerThanTheTimeoutIsTimedOut) {
    // The answer is held back far longer than the 0.2 seconds allowed, so the timeout has to end
    // the request.
    server.get("/slow", server.delayed(30, LoopbackServer::text(200, "late")));
    makeSession({.timeoutSeconds = 0.2});
    auto outcome = send(Request::get("slow"));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::timedOut);
    EXPECT_EQ(outcome->error->failingURL, server.url("/slow"));
}

TEST_F(HttpSessionFailureTest, perRequestTimeoutOverridesTheSessions) {
    server.get("/slow", server.delayed(30, LoopbackServer::text(200, "late")));
    // The session allows 60 seconds, so a timeout after 0.2 can only stem from the value set on
    // the request.
    makeSession({.timeoutSeconds = 60});
    Request request = Request::get("slow");
    request.timeoutSeconds = 0.2;
    auto outcome = send(std::move(request));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::timedOut);
}

// The fragment {"partial": is not valid JSON either. The lost connection must be reported ahead of
// a parse error, or a caller would take a network fault for a bad answer.
TEST_F(HttpSessionFailureTest, connectionDroppedMidAnswerIsConnectionLost) {
    server.get("/cut", LoopbackServer::droppedMidAnswer(1000, "{\"partial\":"));
    makeSession();
    auto outcome = sendForJson(Request::get("cut"));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::networkConnectionLost);
}

// The body is valid JSON, yet the status decides: the value goes to the failure side and stays
// readable in responseBody. Callers can tell an invalid refresh token from other 401 answers by
// its error_type.
TEST_F(HttpSessionFailureTest, statusOutsideSuccessFailsWithTheResponseKept) {
    server.post("/api/oauth/accesstoken",
                LoopbackServer::json(401, {{"error_type", "invalid_refresh_token"}, {"status", "unauthorized"}}));
    makeSession();
    auto outcome = sendForJson(Request::post("api/oauth/accesstoken", HttpBody::form({{"grant_type", "refresh_token"}})));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    const Error& error = *outcome->error;
    EXPECT_EQ(error.code, -1011);
    EXPECT_EQ(error.domain, Error::responseSerializationDomain);
    EXPECT_EQ(error.description, "Request failed: unauthorized (401)");
    EXPECT_EQ(error.statusCode, 401);
    EXPECT_EQ(nlohmann::json::parse(error.responseBody)["error_type"], "invalid_refresh_token");
    EXPECT_EQ(error.failingURL, server.url("/api/oauth/accesstoken"));
    ASSERT_NE(outcome->task->response(), nullptr);
    EXPECT_EQ(outcome->task->response()->statusCode, 401);
    EXPECT_EQ(outcome->task->response()->body, error.responseBody);
}

// The status is checked for plain data requests as well, not just where JSON is expected.
TEST_F(HttpSessionFailureTest, serverErrorOnARawRequestFailsToo) {
    server.get("/boom", LoopbackServer::text(503, "down"));
    makeSession();
    auto outcome = send(Request::get("boom"));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->description, "Request failed: service unavailable (503)");
    EXPECT_EQ(outcome->error->responseBody, "down");
}

struct OversizedCase {
    // Becomes part of the test's name, so it has to be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    std::size_t bytes;
    // A chunked answer carries no Content-Length, so its size only shows as the bytes come in.
    // Otherwise the declared length can give it away beforehand.
    bool chunked;
    bool fails;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class HttpSessionSizeLimit : public HttpSessionFixture, public ::testing::WithParamInterface<OversizedCase> {};

TEST_P(HttpSessionSizeLimit, answerLargerThanTheLimitFailsInsteadOfGrowing) {
    const auto& c = GetParam();
    server.get("/big", LoopbackServer::oversized(c.bytes, c.chunked));
    makeSession({.maxResponseBytes = 64 * 1024});
    auto outcome = send(Request::get("big"));
    wait(outcome);
    if (!c.fails) {
        ASSERT_FALSE(outcome->error) << outcome->error->failureReason;
        EXPECT_EQ(outcome->body.size(), c.bytes);
        return;
    }
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::dataLengthExceedsMaximum);
    EXPECT_EQ(outcome->error->description, "data length exceeds maximum");
}

// With a limit of 65536 bytes, an answer of exactly 65536 passes and one of 1048576 fails, whether
// or not the length is declared. The limit is therefore inclusive.
INSTANTIATE_TEST_SUITE_P(
    Sizes, HttpSessionSizeLimit,
    ::testing::Values(OversizedCase{"declaredLength", 1024 * 1024, false, true},
                      OversizedCase{"chunked", 1024 * 1024, true, true},
                      OversizedCase{"exactlyTheLimit", 64 * 1024, false, false},
                      OversizedCase{"chunkedExactlyTheLimit", 64 * 1024, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpSessionFailureTest, nonJsonWhereJsonIsExpectedFailsWith3840AndKeepsTheResponse) {
    server.get("/page", LoopbackServer::notJson());
    makeSession();
    auto outcome = sendForJson(Request::get("page"));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->domain, "NSCocoaErrorDomain");
    EXPECT_EQ(outcome->error->code, 3840);
    EXPECT_FALSE(outcome->error->failureReason.empty());
    // Status 200 shows that the request itself went through; what failed was reading the body.
    EXPECT_EQ(outcome->error->statusCode, 200);
    ASSERT_NE(outcome->task->response(), nullptr);
    EXPECT_EQ(outcome->task->response()->body, "<html><body>Service unavailable</body></html>");
}

TEST_F(HttpSessionFailureTest, absurdlyDeepJsonFailsInsteadOfExhaustingTheStack) {
    // The brackets balance, so this is well-formed JSON that fails for its depth alone. A
    // recursive reader would use a stack frame for each of the 100000 levels.
    server.get("/deep", LoopbackServer::text(200, std::string(100000, '[') + std::string(100000, ']')));
    makeSession();
    auto outcome = sendForJson(Request::get("deep"));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, 3840);
}

TEST_F(HttpSessionFailureTest, addressThatCannotBeBuiltFailsPostedWithoutATask) {
    makeSession({.baseAddress = "http://"});
    auto outcome = send(Request::get("relative/without/base"));
    EXPECT_EQ(outcome->task, nullptr);
    // The error is already certain when send returns, but it is posted to the queue and not
    // delivered from inside the call. Callers can thus rely on one order of events for early and
    // late failures.
    EXPECT_FALSE(outcome->done);
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::badURL);
    // No full address could be built, so the error names the address as the caller gave it.
    EXPECT_EQ(outcome->error->failingURL, "relative/without/base");
    EXPECT_EQ(outcome->thread, std::this_thread::get_id());
    EXPECT_EQ(outcome->task, nullptr);
}

TEST_F(HttpSessionFailureTest, schemeOtherThanHttpIsUnsupportedAndNothingIsSent) {
    makeSession();
    // The ftp and custom addresses point at the running server, so a connection that turned into a
    // request there would show in requestCount.
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.port());
    auto ftp = send(Request::get("ftp://" + hostAndPort + "/x"));
    auto custom = send(Request::get("ravnor://" + hostAndPort + "/open"));
    auto file = send(Request::get("file:///etc/passwd"));
    wait(ftp);
    wait(custom);
    wait(file);
    EXPECT_EQ(ftp->error->code, URLErrorCode::unsupportedURL);
    EXPECT_EQ(custom->error->code, URLErrorCode::unsupportedURL);
    EXPECT_EQ(file->error->code, URLErrorCode::badURL);  // no host: not an address the session reads
    EXPECT_EQ(server.requestCount(), 0u);
}

// Sent as it is, the line break would end X-Name and start a second header, X-Injected. The
// request is refused before a task is made.
TEST_F(HttpSessionFailureTest, headerValueWithALineBreakIsRefusedAndNothingIsSent) {
    server.get("/x", LoopbackServer::echo());
    makeSession();
    Request request = Request::get("x");
    request.headers.set("X-Name", "value\r\nX-Injected: yes");
    auto outcome = send(std::move(request));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->task, nullptr);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpSessionFailureTest, cancelledRequestFailsOnceWithCancelled) {
    server.get("/slow", server.delayed(30, LoopbackServer::text(200, "late")));
    makeSession();
    auto outcome = send(Request::get("slow"));
    // Cancels only once the server has seen the request, so that the cancellation hits one that is
    // really under way.
    ASSERT_TRUE(eventually([&] { return server.requestCount() == 1; }));
    outcome->task->cancel();
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::cancelled);
    EXPECT_EQ(outcome->error->failingURL, server.url("/slow"));
    // Drains the queue after the first continuation. A second one, for instance from the transfer
    // ending late, would raise calls to 2.
    ASSERT_TRUE(queue.settle(20));
    EXPECT_EQ(outcome->calls, 1);
}

// The answer was delivered before the cancel, so its success must stand and no error may follow.
TEST_F(HttpSessionFailureTest, cancelAfterTheAnswerCameChangesNothing) {
    server.get("/x", LoopbackServer::text(200, "ok"));
    makeSession();
    auto outcome = send(Request::get("x"));
    wait(outcome);
    outcome->task->cancel();
    ASSERT_TRUE(queue.settle(20));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_FALSE(outcome->error);
}

TEST_F(HttpSessionFailureTest, destroyingTheSessionCancelsOutstandingRequestsAfterwards) {
    server.get("/slow", server.delayed(30, LoopbackServer::text(200, "late")));
    makeSession();
    auto running = send(Request::get("slow"));
    auto queued = send(Request::get("slow"));
    // Neither request is given time to finish. Destroying the session must not run continuations
    // on the spot, since the caller may be in the middle of its own teardown; they arrive later
    // through the queue, which outlives the session.
    session.reset();
    EXPECT_FALSE(running->done);
    wait(running);
    wait(queued);
    EXPECT_EQ(running->error->code, URLErrorCode::cancelled);
    EXPECT_EQ(queued->error->code, URLErrorCode::cancelled);
    running->task->cancel();  // the session is gone: nothing happens
    ASSERT_TRUE(queue.settle(20));
    EXPECT_EQ(running->calls, 1);
}

}  // namespace
}  // namespace platform
