/*
 * Arms faults on the sandbox and checks what an HTTP client then gets: an error status, a closed
 * connection, an unreadable or padded body, or a late answer. A fault belongs to a path or a
 * prefix and is used up by the requests that meet it, so most tests send one more request to see
 * normal service return. The stop tests run a second thread whose request is still held when the
 * sandbox is destroyed. The last test reads fault descriptions from JSON without a server.
 */
#include <atomic>
#include <thread>

#include "SandboxTest.h"

namespace sandbox_test {
namespace {

using FaultInjectionTest = SandboxTest;
using Kind = sandbox::Fault::Kind;

// Answers 200 when no fault is armed, so any other outcome in these tests comes from the fault.
constexpr const char* kPath = "/pickup/no/id/100001.json";

// Sets the kind alone; the other settings keep their defaults, among them a status of 500 and a
// count of one request.
sandbox::Fault faultOf(Kind kind) {
    sandbox::Fault fault;
    fault.kind = kind;
    return fault;
}

TEST_F(FaultInjectionTest, statusFaultAnswersItsCodeWithAJsonErrorBody) {
    // The loop depends on each fault being spent by its one request. If one lingered, the next
    // round could meet the previous status.
    for (const int status : {500, 502, 503, 401, 404, 429}) {
        sandbox::Fault fault = faultOf(Kind::Status);
        fault.status = status;
        carrier.addFault(kPath, fault);
        const auto answer = client.http().Get(kPath);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status);
        EXPECT_EQ(jsonOf(answer).value("error_type", ""), "injected_fault");
    }
}

TEST_F(FaultInjectionTest, faultHitsExactlyTheNextCountRequests) {
    sandbox::Fault fault = faultOf(Kind::Status);
    // The first two requests get the default 500 and the third passes. All three are in the
    // record.
    fault.count = 2;
    carrier.addFault(kPath, fault);
    EXPECT_EQ(client.http().Get(kPath)->status, 500);
    EXPECT_EQ(client.http().Get(kPath)->status, 500);
    EXPECT_EQ(client.http().Get(kPath)->status, 200);
    EXPECT_EQ(carrier.requests(kPath).size(), 3u) << "faulted requests are recorded too";
}

TEST_F(FaultInjectionTest, dropFaultEndsTheConnectionWithoutAnAnswer) {
    carrier.addFault(kPath, faultOf(Kind::Drop));
    const auto dropped = client.http().Get(kPath);
    EXPECT_FALSE(dropped);
    // A read error means the connection was made and then ended before an answer came; a refused
    // connection would be reported differently.
    EXPECT_EQ(dropped.error(), httplib::Error::Read);
    EXPECT_EQ(client.http().Get(kPath)->status, 200);
}

TEST_F(FaultInjectionTest, malformedBodyFaultAnswersSuccessWithTextThatIsNotJson) {
    carrier.addFault(kPath, faultOf(Kind::MalformedBody));
    const auto answer = client.http().Get(kPath);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
    // The header promises JSON, so the fault shows up when the body is parsed, not before. The
    // parse yields a discarded value instead of throwing.
    EXPECT_TRUE(jsonOf(answer).is_discarded());
}

TEST_F(FaultInjectionTest, oversizedBodyFaultAnswersExactlyThatManyBytesOfJson) {
    // 3 << 20 is 3145728 bytes. The body stays a valid object at every size, so a request for 5
    // bytes is raised to the minimum of 14, while 100 is met exactly.
    for (const std::size_t size : {std::size_t{3} << 20, std::size_t{100}, std::size_t{5}}) {
        sandbox::Fault fault = faultOf(Kind::OversizedBody);
        fault.oversizedBytes = size;
        carrier.addFault(kPath, fault);
        const auto answer = client.http().Get(kPath);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body.size(), std::max<std::size_t>(size, 14));
        EXPECT_TRUE(jsonOf(answer).is_object()) << size;
    }
}

TEST_F(FaultInjectionTest, delayFaultHoldsTheAnswerBackLongerThanAShortClientTimeout) {
    sandbox::Fault fault = faultOf(Kind::Delay);
    fault.delaySeconds = 30;
    carrier.addFault(kPath, fault);
    // A client of its own, so that the short timeout does not stay behind on the shared one.
    // 200'000 microseconds are 0.2 s, far less than the delay of 30 s.
    httplib::Client impatient("127.0.0.1", carrier.port());
    impatient.set_read_timeout(0, 200'000);
    const auto timedOut = impatient.Get(kPath);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(timedOut.error(), httplib::Error::Read);
    EXPECT_EQ(client.http().Get(kPath)->status, 200) << "the delay was for one request";
}

TEST_F(FaultInjectionTest, delayBeforeAStatusStillAnswersTheStatus) {
    sandbox::Fault fault = faultOf(Kind::Status);
    fault.status = 504;
    // Short enough to stay within the client's timeout, so the status gets through.
    fault.delaySeconds = 0.05;
    carrier.addFault(kPath, fault);
    EXPECT_EQ(client.http().Get(kPath)->status, 504);
}

TEST_F(FaultInjectionTest, delayedDropClosesTheConnectionUnansweredAfterTheDelay) {
    sandbox::Fault fault = faultOf(Kind::Drop);
    fault.delaySeconds = 0.05;
    carrier.addFault(kPath, fault);
    const auto dropped = client.http().Get(kPath);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(dropped.error(), httplib::Error::Read);
    EXPECT_EQ(client.http().Get(kPath)->status, 200);
}

TEST_F(FaultInjectionTest, prefixFaultHitsEveryPathBelowItAndNothingElse) {
    sandbox::Fault fault = faultOf(Kind::Status);
    // More than the two requests that hit it, so the 200 and 404 below cannot be explained by a
    // spent fault. Eight are left, which is why the faults are cleared before the last request.
    fault.count = 10;
    carrier.addFault("/pickup/*", fault);
    EXPECT_EQ(client.http().Get("/pickup/no/id/100001.json")->status, 500);
    EXPECT_EQ(client.http().Get("/pickup/dk/location/55.6/12.5.json")->status, 500);
    EXPECT_EQ(client.http().Get("/nominatim/reverse?format=jsonv2&lat=59.9&lon=10.7")->status, 200);
    // The prefix includes its slash: "/pickupx" is outside it and gets the ordinary 404, not the
    // injected 500.
    EXPECT_EQ(client.http().Get("/pickupx")->status, 404);
    carrier.clearFaults();
    EXPECT_EQ(client.http().Get("/pickup/no/id/100001.json")->status, 200);
}

TEST(FaultInjectionStopTest, sandboxStopsWhileARequestWaitsOutALongDelay) {
    // Held in an optional so that reset() can destroy the sandbox in the middle of the test.
    std::optional<sandbox::CarrierSandbox> carrier(std::in_place);
    sandbox::Fault fault = faultOf(Kind::Delay);
    fault.delaySeconds = 600;
    carrier->addFault(kPath, fault);
    std::string answer;
    // The port is copied because the sandbox is destroyed while this thread runs. The answer is
    // shared by reference and read after the join, so it needs no lock.
    std::thread waiting([port = carrier->port(), &answer] {
        httplib::Client patient("127.0.0.1", port);
        // As long as the delay itself, so that the client does not give up before the sandbox
        // stops.
        patient.set_read_timeout(600, 0);
        const auto result = patient.Get(kPath);
        if (result) answer = std::to_string(result->status) + " " + result->body;
    });
    while (carrier->requests(kPath).empty()) std::this_thread::yield();
    // Runs after the loop above has seen the request in the record; stopping earlier could find
    // nothing waiting.
    carrier.reset();
    waiting.join();
    // rfind with position 0 tests for a prefix, and a match gives 0. An unanswered request leaves
    // the string empty and fails.
    EXPECT_EQ(answer.rfind("503 ", 0), 0u) << answer;
    EXPECT_NE(answer.find("sandbox_stopping"), std::string::npos) << answer;
}

// A request held unanswered (a delayed drop, as a server that hangs) keeps its worker only:
// other requests on the same path are served meanwhile, and the stop ends the hold.
TEST(FaultInjectionStopTest, requestHeldUnansweredHoldsUpNeitherOtherRequestsNorTheStop) {
    std::optional<sandbox::CarrierSandbox> carrier(std::in_place);
    sandbox::Fault fault = faultOf(Kind::Drop);
    fault.delaySeconds = 600;
    carrier->addFault(kPath, fault);
    // Atomic because the test reads it while the thread is still running. 0 means no outcome yet
    // and -1 a request that ended without an answer.
    std::atomic<int> heldStatus = 0;
    std::thread held([port = carrier->port(), &heldStatus] {
        httplib::Client patient("127.0.0.1", port);
        patient.set_read_timeout(600, 0);
        const auto result = patient.Get(kPath);
        heldStatus = result ? result->status : -1;
    });
    while (carrier->requests(kPath).empty()) std::this_thread::yield();
    httplib::Client other("127.0.0.1", carrier->port());
    // The fault covers one request and the held one has taken it, so this one is served normally.
    const auto served = other.Get(kPath);
    EXPECT_EQ(served ? served->status : -1, 200);
    EXPECT_EQ(heldStatus, 0) << "the held request is still waiting";
    carrier.reset();
    held.join();
    // The fault was a drop, but the stop cuts the hold short and answers 503, so the client sees a
    // status and not -1.
    EXPECT_EQ(heldStatus, 503);
}

TEST(FaultDescriptionTest, faultsReadFromJsonKeepTheirSettings) {
    std::string error;
    const auto fault = sandbox::Fault::fromJson(
        {{"kind", "oversized"}, {"oversizedBytes", 1024}, {"count", 3}, {"delaySeconds", 0.5}},
        error);
    ASSERT_TRUE(fault) << error;
    EXPECT_EQ(fault->kind, Kind::OversizedBody);
    EXPECT_EQ(fault->oversizedBytes, 1024u);
    EXPECT_EQ(fault->count, 3);
    EXPECT_DOUBLE_EQ(fault->delaySeconds, 0.5);
    // A fault written out and read back must give the same JSON, so a setting missing from either
    // direction shows up here.
    const auto roundTrip = sandbox::Fault::fromJson(fault->toJson(), error);
    ASSERT_TRUE(roundTrip);
    EXPECT_EQ(roundTrip->toJson(), fault->toJson());
    // With no status in the description, the default of 500 applies.
    EXPECT_EQ(sandbox::Fault::fromJson({{"kind", "status"}}, error)->status, 500);
}

}  // namespace
}  // namespace sandbox_test
