/*
 * Exercises sessions against a loopback server: how addresses, parameters, bodies, headers and
 * cookies reach the wire, and how answers come back. The tests compare views of the same exchange:
 * what the server received, the request kept on the task, and the response or value given to the
 * continuation. The echo handler answers with the request it got as JSON, so a test can read the
 * server's view from the outcome. Later tests cover redirects, cookies, the thread and timing of
 * continuations, and reuse of connections.
 */
#include "platform/net/HttpSession.h"

#include "HttpSessionFixture.h"
#include "platform/net/CookieStore.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;
using Request = HttpSession::Request;

class HttpSessionTest : public HttpSessionFixture {};

TEST_F(HttpSessionTest, getEncodesQueryParametersOntoTheAddressInOrder) {
    server.get("/api/items", LoopbackServer::echo());
    // The base has no trailing slash, yet "items" must land below it at /api/items and not replace
    // the last segment.
    makeSession({.baseAddress = server.url("/api")});
    auto outcome = sendForJson(Request::get("items", {{"q", "a b&c"}, {"n", 2}, {"ids", {"1", "2"}}}));
    wait(outcome);
    ASSERT_FALSE(outcome->error) << outcome->error->failureReason;
    const auto received = server.lastRequest();
    EXPECT_EQ(received.target, "/api/items?q=a%20b%26c&n=2&ids%5B%5D=1&ids%5B%5D=2");
    // The echo lists query values as an array per name, since a name may occur more than once.
    EXPECT_EQ(outcome->json["query"]["q"], nlohmann::json::array({"a b&c"}));
    EXPECT_EQ(outcome->task->request().url.string(), server.url("/api/items?q=a%20b%26c&n=2&ids%5B%5D=1&ids%5B%5D=2"));
    EXPECT_EQ(outcome->task->request().method, "GET");
}

// The address already has a question mark, so the parameters are joined with an ampersand: page=1
// is followed by &size=20.
TEST_F(HttpSessionTest, queryParametersJoinAQueryTheAddressAlreadyHas) {
    server.get("/list", LoopbackServer::echo());
    makeSession();
    auto outcome = send(Request::get("list?page=1", {{"size", 20}}));
    wait(outcome);
    EXPECT_EQ(server.lastRequest().target, "/list?page=1&size=20");
}

TEST_F(HttpSessionTest, postFormSendsTheEncodedBodyWithTheFormContentType) {
    server.post("/share/check", LoopbackServer::json(200, {{"found", true}}));
    makeSession();
    auto outcome = sendForJson(Request::post(
        "share/check", HttpBody::form({{"phoneNumber", {"+4711111111", "+4722222222"}}, {"packageId", "7071"}})));
    wait(outcome);
    ASSERT_FALSE(outcome->error);
    const auto received = server.lastRequest();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received.body, "phoneNumber%5B%5D=%2B4711111111&phoneNumber%5B%5D=%2B4722222222&packageId=7071");
    // The task keeps the body in its encoded form, byte for byte as it was sent, not the
    // parameters it was made from.
    EXPECT_EQ(outcome->task->request().body, received.body);
    EXPECT_EQ(outcome->json, (nlohmann::json{{"found", true}}));
}

// The form fields go into the body alone. The query stays in the target and is neither dropped nor
// merged with them.
TEST_F(HttpSessionTest, postToAnAddressWithAQueryKeepsBoth) {
    server.post("/session", LoopbackServer::text(200, "welcome", "text/html"));
    makeSession();
    auto outcome = send(Request::post(server.url("/session?from=page"), HttpBody::form({{"user", "demo"}})));
    wait(outcome);
    ASSERT_FALSE(outcome->error) << outcome->error->description;
    const auto received = server.lastRequest();
    EXPECT_EQ(received.target, "/session?from=page");
    EXPECT_EQ(received.body, "user=demo");
}

TEST_F(HttpSessionTest, postJsonSendsTheValueAndTheCallersContentTypeWins) {
    server.post("/locations/valid.json", LoopbackServer::echo());
    makeSession();
    Request request = Request::post("locations/valid.json",
                                    HttpBody::json({{"packageUserKeys", {{{"key", "k1"}}}}, {"locationId", "L9"}}));
    // Takes the place of the content type that the JSON body would otherwise bring along.
    request.headers.set("Content-Type", "application/json; charset=UTF-8");
    auto outcome = sendForJson(std::move(request));
    wait(outcome);
    const auto received = server.lastRequest();
    EXPECT_EQ(received.header("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_EQ(received.body, R"({"packageUserKeys":[{"key":"k1"}],"locationId":"L9"})");
}

TEST_F(HttpSessionTest, postWithoutBodySendsAnEmptyBodyAndNoContentType) {
    server.post("/api/cookie_tokens", LoopbackServer::json(200, {{"startSessionUri", "http://x/"}}));
    makeSession();
    // Filled in by hand so that the request has no body at all, unlike one made with an empty
    // form.
    Request request;
    request.method = "POST";
    request.address = "api/cookie_tokens";
    auto outcome = sendForJson(std::move(request));
    wait(outcome);
    const auto received = server.lastRequest();
    EXPECT_EQ(received.body, "");
    // An explicit length of 0 tells the server that the body is empty and that nothing more will
    // follow.
    EXPECT_EQ(received.header("Content-Length"), "0");
    // libcurl adds a form content type to a POST by itself unless the header is suppressed, so its
    // absence has to be checked.
    EXPECT_EQ(received.headerCount("Content-Type"), 0u);
}

TEST_F(HttpSessionTest, otherMethodsCarryTheirBody) {
    server.on("PUT", "/thing", LoopbackServer::echo()).on("DELETE", "/thing", LoopbackServer::echo());
    makeSession();
    // Built as a POST to get the body in place, then turned into a PUT. The DELETE below has no
    // body, which shows that other methods work without one too.
    Request put = Request::post("thing", HttpBody::raw("payload", "text/plain"));
    put.method = "PUT";
    auto putOutcome = sendForJson(std::move(put));
    Request remove;
    remove.method = "DELETE";
    remove.address = "thing";
    auto deleteOutcome = sendForJson(std::move(remove));
    wait(putOutcome);
    wait(deleteOutcome);
    EXPECT_EQ(putOutcome->json["method"], "PUT");
    EXPECT_EQ(putOutcome->json["body"], "payload");
    EXPECT_EQ(deleteOutcome->json["method"], "DELETE");
}

TEST_F(HttpSessionTest, defaultHeadersGoWithEveryRequestAndPerRequestHeadersOverrideThem) {
    server.get("/h", LoopbackServer::echo());
    auto& client = makeSession({.userAgent = "Trakko/1.0 test"});
    client.setDefaultHeader("Accept", "application/json");
    client.setDefaultHeader("Authorization", "Bearer default");
    Request request = Request::get("h");
    request.headers.set("Authorization", "Bearer special");
    request.headers.set("X-Extra", "1");
    auto first = send(std::move(request));
    wait(first);
    auto received = server.lastRequest();
    EXPECT_EQ(received.header("Accept"), "application/json");
    EXPECT_EQ(received.header("Authorization"), "Bearer special");
    // A count of 1 shows that the request's value replaced the default; a second header line next
    // to it would make 2.
    EXPECT_EQ(received.headerCount("Authorization"), 1u);
    EXPECT_EQ(received.header("X-Extra"), "1");
    EXPECT_EQ(received.header("User-Agent"), "Trakko/1.0 test");
    // The request on the task has the merged headers, so it shows what was sent and not just what
    // the caller set.
    EXPECT_EQ(first->task->request().headers.value("Authorization"), "Bearer special");

    // With the default gone, the next request must carry no Authorization at all. The value and
    // the X-Extra header set for the first request must not have stayed behind in the session.
    client.removeDefaultHeader("Authorization");
    auto second = send(Request::get("h"));
    wait(second);
    received = server.lastRequest();
    EXPECT_EQ(received.headerCount("Authorization"), 0u);
    EXPECT_EQ(received.headerCount("X-Extra"), 0u);
    EXPECT_EQ(received.header("Accept"), "application/json");
}

TEST_F(HttpSessionTest, headersAreTakenWhenTheRequestIsSentNotWhenItIsAnswered) {
    server.get("/h", LoopbackServer::echo());
    auto& client = makeSession();
    client.setDefaultHeader("Authorization", "Bearer first");
    auto outcome = send(Request::get("h"));
    // Changed after send but before the queue runs. The request has to keep the headers it took at
    // send time, or the result would depend on how fast the transfer started.
    client.setDefaultHeader("Authorization", "Bearer second");
    wait(outcome);
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer first");
}

TEST_F(HttpSessionTest, baseAddressWithPathKeepsRelativePathsBelowItAndSlashPathsOnTheHost) {
    // Registered without the /trakko prefix on purpose. If a relative path lost the base path, the
    // request below would find this handler and succeed; the expected 404 shows that it did not.
    server.post("/api/receive/push/register.json", LoopbackServer::json(200, nlohmann::json::object()));
    server.post("/api/receive/share/check/v1.json", LoopbackServer::json(200, nlohmann::json::object()));
    makeSession({.baseAddress = server.url("/trakko/api/receive")});
    // A slash is added to the base path. Without it, resolving "push/register.json" would replace
    // the last segment "receive".
    EXPECT_EQ(session->baseUrl()->path(), "/trakko/api/receive/");
    auto below = sendForJson(Request::post("push/register.json", HttpBody::form({{"push", "true"}})));
    wait(below);
    EXPECT_EQ(below->error->statusCode, 404);  // went to /trakko/api/receive/push/register.json
    EXPECT_EQ(below->task->request().url.path(), "/trakko/api/receive/push/register.json");
    // A leading slash starts again at the root of the host, so the whole base path is left out.
    auto onHost = sendForJson(Request::post("/api/receive/share/check/v1.json", HttpBody::form({{"packageId", "1"}})));
    wait(onHost);
    EXPECT_FALSE(onHost->error);
    EXPECT_EQ(server.lastRequest().path, "/api/receive/share/check/v1.json");
}

TEST_F(HttpSessionTest, absoluteAddressIgnoresTheBase) {
    server.get("/elsewhere", LoopbackServer::text(200, "ok"));
    // The base points to another host, so reaching the loopback server shows that a full address
    // is used as it stands.
    makeSession({.baseAddress = "https://id.ravnor.no/api/"});
    auto outcome = send(Request::get(server.url("/elsewhere")));
    wait(outcome);
    EXPECT_EQ(outcome->body, "ok");
}

TEST_F(HttpSessionTest, rawAnswerHandsOverTheBytesAndTheResponseKeepsDuplicateHeadersInOrder) {
    server.get("/bytes", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "a=1");
        response.set_header("X-Order", "first");
        response.set_header("Set-Cookie", "b=2");
        // The length of 3 is given because the first byte is zero; without it the string would end
        // there and be empty.
        response.set_content(std::string("\x00\x01\xff", 3), "application/octet-stream");
    });
    makeSession();
    auto outcome = send(Request::get("bytes"));
    wait(outcome);
    EXPECT_EQ(outcome->body, std::string("\x00\x01\xff", 3));
    const HttpResponse* response = outcome->task->response();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->statusCode, 200);
    // Both cookie lines survive as separate values in the order sent, although another header came
    // between them. The lower-case name also shows that lookup ignores case.
    EXPECT_EQ(response->headers.values("set-cookie"), (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_EQ(response->headers.value("x-order"), "first");
    EXPECT_EQ(response->url.string(), server.url("/bytes"));
    EXPECT_TRUE(outcome->task->isFinished());
}

// A bare number is a complete JSON value. An empty body is not, yet it counts as null here, so
// callers of endpoints that answer with nothing get a success.
TEST_F(HttpSessionTest, jsonAnswerAcceptsAnyValueAndAnEmptyBodyIsNull) {
    server.get("/fragment", LoopbackServer::text(200, "42", "application/json"));
    server.get("/empty", LoopbackServer::text(200, "", "application/json"));
    server.get("/nocontent", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    makeSession();
    auto fragment = sendForJson(Request::get("fragment"));
    auto empty = sendForJson(Request::get("empty"));
    auto noContent = sendForJson(Request::get("nocontent"));
    wait(fragment);
    wait(empty);
    wait(noContent);
    EXPECT_EQ(fragment->json, 42);
    // Outcome::json starts out as null, so the null check proves nothing by itself. The missing
    // error is what shows that the request succeeded.
    ASSERT_FALSE(empty->error);
    EXPECT_TRUE(empty->json.is_null());
    ASSERT_FALSE(noContent->error);
    EXPECT_TRUE(noContent->json.is_null());
}

TEST_F(HttpSessionTest, acceptAnyStatusHandsErrorStatusesToSuccess) {
    server.get("/missing", LoopbackServer::text(404, "<h1>gone</h1>", "text/html"));
    makeSession();
    Request request = Request::get("missing");
    // Lifts the status check for this request only; the caller then has to look at statusCode
    // itself, because a 404 arrives as success.
    request.acceptAnyStatus = true;
    auto outcome = send(std::move(request));
    wait(outcome);
    ASSERT_FALSE(outcome->error);
    EXPECT_EQ(outcome->task->response()->statusCode, 404);
    EXPECT_EQ(outcome->body, "<h1>gone</h1>");
}

TEST_F(HttpSessionTest, redirectIsFollowedToTheFinalAddress) {
    server.get("/start", LoopbackServer::redirect(302, "/middle"));
    // A relative target is resolved against the address that sent it: final?x=1 from /middle
    // becomes /final?x=1.
    server.get("/middle", LoopbackServer::redirect(301, "final?x=1"));
    server.get("/final", LoopbackServer::json(200, {{"arrived", true}}));
    makeSession();
    auto outcome = sendForJson(Request::get("start"));
    wait(outcome);
    ASSERT_FALSE(outcome->error) << outcome->error->failureReason;
    EXPECT_EQ(outcome->json["arrived"], true);
    // The response carries the address that finally answered, while the request on the task keeps
    // the one first asked for.
    EXPECT_EQ(outcome->task->response()->url.string(), server.url("/final?x=1"));
    EXPECT_EQ(outcome->task->request().url.string(), server.url("/start"));
    EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(HttpSessionTest, redirectNotFollowedComesBackWithItsLocation) {
    server.get("/start", LoopbackServer::redirect(302, "http://localhost/?code=abc&state=7"));
    makeSession();
    Request request = Request::get("start");
    // The 302 then counts as a success and its Location can be read, query included. Nothing is
    // requested from the target, so it need not exist.
    request.followRedirects = false;
    auto outcome = send(std::move(request));
    wait(outcome);
    ASSERT_FALSE(outcome->error);
    EXPECT_EQ(outcome->task->response()->statusCode, 302);
    EXPECT_EQ(outcome->task->response()->headers.value("Location"), "http://localhost/?code=abc&state=7");
    EXPECT_EQ(server.requestCount(), 1u);
}

// The redirected request is a GET, so the form content type has to go together with the body it
// described.
TEST_F(HttpSessionTest, seeOtherTurnsAPostIntoAGetWithoutBody) {
    server.post("/submit", LoopbackServer::redirect(303, "/result"));
    server.get("/result", LoopbackServer::echo());
    makeSession();
    auto outcome = sendForJson(Request::post("submit", HttpBody::form({{"a", "1"}})));
    wait(outcome);
    ASSERT_FALSE(outcome->error);
    EXPECT_EQ(outcome->json["method"], "GET");
    EXPECT_EQ(outcome->json["body"], "");
    EXPECT_FALSE(outcome->json["headers"].contains("Content-Type"));
}

// Unlike 303, a 307 must repeat the request unchanged, so the body has to be available for a
// second sending.
TEST_F(HttpSessionTest, temporaryRedirectKeepsMethodAndBody) {
    server.post("/submit", LoopbackServer::redirect(307, "/again"));
    server.post("/again", LoopbackServer::echo());
    makeSession();
    auto outcome = sendForJson(Request::post("submit", HttpBody::form({{"a", "1"}})));
    wait(outcome);
    EXPECT_EQ(outcome->json["method"], "POST");
    EXPECT_EQ(outcome->json["body"], "a=1");
}

TEST_F(HttpSessionTest, redirectToAnotherOriginDropsTheAuthorization) {
    // A second server on the same host has another port, and that alone makes it another origin.
    // It has to be started before its address is put into the redirect.
    LoopbackServer other;
    other.get("/land", LoopbackServer::echo());
    other.start();
    server.get("/go", LoopbackServer::redirect(302, other.url("/land")));
    auto& client = makeSession();
    client.setDefaultHeader("Authorization", "Bearer secret");
    auto outcome = sendForJson(Request::get("go"));
    wait(outcome);
    ASSERT_FALSE(outcome->error);
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer secret");
    // The first server did get the token, so its absence here comes from the redirect and not from
    // a header that was never set.
    EXPECT_EQ(other.lastRequest().headerCount("Authorization"), 0u);
    // The other server is destroyed at the end of this test, before TearDown runs. Ending the
    // session here closes a connection it may still keep to that server.
    session.reset();
}

TEST_F(HttpSessionTest, redirectLoopEndsWithTooManyRedirects) {
    server.get("/loop", LoopbackServer::redirect(302, "/loop"));
    makeSession();
    auto outcome = send(Request::get("loop"));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::tooManyRedirects);
    // The first request plus ten followed redirects make 11; the eleventh redirect is refused.
    EXPECT_EQ(server.requestCount(), 11u);
}

TEST_F(HttpSessionTest, cookiesAreStoredFromEveryAnswerAndSentWhenAStoreIsGiven) {
    CookieStore cookies(*clock);
    server.get("/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "a=1; Path=/");
        response.set_header("Set-Cookie", "b=2; Path=/; HttpOnly");
        response.set_content("ok", "text/plain");
    });
    // This redirect sets a cookie of its own. It has to be stored before the next hop is sent,
    // because /check is expected to receive it along with the two from the login.
    server.get("/hop", [](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Set-Cookie", "hop=3; Path=/");
        response.set_header("Location", "/check");
    });
    server.get("/check", LoopbackServer::echo());
    makeSession({.cookieStore = &cookies});
    auto login = send(Request::get("login"));
    wait(login);
    EXPECT_EQ(cookies.allCookies().size(), 2u);
    auto check = sendForJson(Request::get("hop"));
    wait(check);
    ASSERT_FALSE(check->error);
    // One array element means that the cookies travel in a single Cookie header, joined with
    // semicolons.
    EXPECT_EQ(check->json["headers"]["Cookie"], nlohmann::json::array({"a=1; b=2; hop=3"}));
    // Index 1 is the request to /hop, which came before hop=3 existed. The request on the task
    // shows this first header too, not the one sent after the redirect.
    EXPECT_EQ(server.requests().at(1).header("Cookie"), "a=1; b=2");
    EXPECT_EQ(check->task->request().headers.value("Cookie"), "a=1; b=2");
}

TEST_F(HttpSessionTest, withoutAStoreNoCookieIsKeptOrSent) {
    server.get("/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "a=1; Path=/");
    });
    server.get("/check", LoopbackServer::echo());
    makeSession();
    auto login = send(Request::get("login"));
    wait(login);
    auto check = sendForJson(Request::get("check"));
    wait(check);
    // The echoed headers come from the server, so this also rules out a cookie kept inside the
    // transfer library.
    EXPECT_FALSE(check->json["headers"].contains("Cookie"));
}

TEST_F(HttpSessionTest, continuationRunsOnTheMainThreadAndNeverInsideTheCall) {
    server.get("/x", LoopbackServer::text(200, "ok"));
    makeSession();
    auto outcome = send(Request::get("x"));
    // Even if the server has already answered, the continuation cannot have run, since the queue
    // is first run inside wait.
    EXPECT_FALSE(outcome->done);
    wait(outcome);
    EXPECT_EQ(outcome->thread, std::this_thread::get_id());
    EXPECT_EQ(outcome->calls, 1);
}

TEST_F(HttpSessionTest, settleWaitsUntilEveryCompletionHasRun) {
    server.get("/x", LoopbackServer::text(200, "ok"));
    makeSession();
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < 5; ++i) outcomes.push_back(send(Request::get("x")));
    // A request counts as external work from send until its completion has run on the queue. The
    // queue has not run yet, so the count is exactly 5 however fast the answers come.
    EXPECT_EQ(queue.externalWorkCount(), 5u);
    // Waits for work outside the queue as well. Stopping as soon as the queue is empty would
    // return before the answers were in.
    ASSERT_TRUE(queue.settle(20));
    for (const auto& outcome : outcomes) EXPECT_TRUE(outcome->done);
    EXPECT_EQ(queue.externalWorkCount(), 0u);
}

TEST_F(HttpSessionTest, sequentialRequestsReuseOneConnection) {
    LoopbackServer patient;
    // Long enough that the server does not close the idle connection between the two requests and
    // force a new one.
    patient.setKeepAliveSeconds(30);
    patient.get("/x", LoopbackServer::text(200, "ok"));
    patient.start();
    makeSession({.baseAddress = patient.url("/")});
    auto first = send(Request::get("x"));
    // The first request must be finished before the second is sent; two at the same time would
    // need two connections.
    wait(first);
    auto second = send(Request::get("x"));
    wait(second);
    session.reset();  // closes the kept connection before the server stops
    const auto received = patient.requests();
    ASSERT_EQ(received.size(), 2u);
    // The remote port is the client's end of the connection, so equal ports mean that both
    // requests came over the same one.
    EXPECT_EQ(received[0].remotePort, received[1].remotePort);
}

}  // namespace
}  // namespace platform
