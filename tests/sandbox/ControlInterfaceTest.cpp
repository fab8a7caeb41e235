/*
 * Exercises the sandbox's control paths under /_sandbox/, which read and change its state over
 * HTTP, and compares them with the same operations on the carrier object in the test's process.
 * Both ways work on one state, so a change made through one has to be visible through the other.
 * Requests to the ordinary paths enter a record while control requests stay out of it, which lets
 * a test inspect the sandbox without disturbing its own counts. The last test needs no server and
 * checks the address rule by itself.
 */
#include "SandboxTest.h"
#include "http/LoopbackPeer.h"

namespace sandbox_test {
namespace {

using ControlInterfaceTest = SandboxTest;

TEST_F(ControlInterfaceTest, requestsAreRecordedWithMethodPathQueryHeadersAndBody) {
    client.http().Post("/api/receive/share/check/v1.json?x=1",
                       {{"X-Device-Id", "feedbeef"}, {"Accept", "application/json"}},
                       "phoneNumber%5B%5D=%2B4712345678&packageId=CV1",
                       "application/x-www-form-urlencoded");
    const auto recorded = carrier.requests("/api/receive/share/check/v1.json");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].rawQuery, "x=1");
    EXPECT_EQ(recorded[0].queryValue("x"), "1");
    // The lookup ignores case: the header was sent as "X-Device-Id".
    EXPECT_EQ(recorded[0].header("x-device-id"), "feedbeef");
    EXPECT_EQ(recorded[0].header("REMOTE_ADDR"), "") << "connection details are not headers";
    // Names and values are compared after decoding, so "phoneNumber%5B%5D=%2B4712345678" is found
    // under "phoneNumber[]" as "+4712345678". The body reported over HTTP below is still the
    // encoded text as sent.
    EXPECT_EQ(recorded[0].formValues("phoneNumber[]"), std::vector<std::string>{"+4712345678"});

    const auto overHttp =
        jsonOf(client.http().Get("/_sandbox/requests?path=/api/receive/share/check/v1.json"));
    ASSERT_EQ(overHttp["requests"].size(), 1u);
    const auto& entry = overHttp["requests"][0];
    EXPECT_EQ(entry["method"], "POST");
    EXPECT_EQ(entry["path"], "/api/receive/share/check/v1.json");
    EXPECT_EQ(entry["query"]["x"], "1");
    EXPECT_EQ(entry["headers"]["X-Device-Id"], "feedbeef");
    EXPECT_EQ(entry["body"], "phoneNumber%5B%5D=%2B4712345678&packageId=CV1");
}

TEST_F(ControlInterfaceTest, controlRequestsAreNotRecordedAndTheRecordCanBeReset) {
    client.http().Get("/pickup/no/id/100001.json");
    client.http().Get("/_sandbox/settings");
    // Two requests were made, but the one for the settings is a control request, so the record
    // holds one.
    EXPECT_EQ(carrier.requests().size(), 1u);
    EXPECT_EQ(client.http().Delete("/_sandbox/requests")->status, 200);
    EXPECT_TRUE(carrier.requests().empty());
    client.http().Get("/pickup/no/id/100001.json");
    // The same reset through the object, this time confirmed over HTTP; the request that asks for
    // the record does not appear in it.
    carrier.resetRequests();
    EXPECT_TRUE(jsonOf(client.http().Get("/_sandbox/requests"))["requests"].empty());
}

TEST_F(ControlInterfaceTest, settingsOverHttpAreTheSettingsLine) {
    EXPECT_EQ(jsonOf(client.http().Get("/_sandbox/settings")), carrier.settings());
}

TEST_F(ControlInterfaceTest, faultsArmedOverHttpHitTheirPath) {
    const auto armed = client.http().Post(
        "/_sandbox/faults",
        R"({"path": "/pickup/no/id/100001.json", "kind": "status", "status": 503})",
        "application/json");
    ASSERT_EQ(armed->status, 200);
    // The fault is still listed because no request has met it yet, and asking for the list does
    // not use it up.
    EXPECT_EQ(jsonOf(client.http().Get("/_sandbox/faults"))["faults"].size(), 1u);
    EXPECT_EQ(client.http().Get("/pickup/no/id/100001.json")->status, 503);
    // No count was given, so the fault covers a single request: first 503, then the normal 200.
    EXPECT_EQ(client.http().Get("/pickup/no/id/100001.json")->status, 200);

    // None of the three drops is used before the faults are deleted. Were they still armed, the
    // last GET would get no answer at all instead of 200.
    client.http().Post("/_sandbox/faults", R"({"path": "/pickup/*", "kind": "drop", "count": 3})",
                       "application/json");
    EXPECT_EQ(client.http().Delete("/_sandbox/faults")->status, 200);
    EXPECT_EQ(client.http().Get("/pickup/no/id/100001.json")->status, 200);
}

TEST_F(ControlInterfaceTest, malformedFaultDescriptionsAreRefused) {
    // In order: text that is not JSON, no path, a path without its leading slash, an unknown kind,
    // a status that is no HTTP status, a count below one, a negative delay, and a status given as
    // a string.
    for (const char* body :
         {"nonsense", R"({"kind": "status"})", R"({"path": "no-slash"})",
          R"({"path": "/x", "kind": "explode"})", R"({"path": "/x", "status": 42})",
          R"({"path": "/x", "count": 0})", R"({"path": "/x", "delaySeconds": -1})",
          R"({"path": "/x", "status": "500"})"}) {
        EXPECT_EQ(client.http().Post("/_sandbox/faults", body, "application/json")->status, 400)
            << body;
    }
    // A refused description must leave nothing armed, or it would hit requests of later steps.
    EXPECT_TRUE(jsonOf(client.http().Get("/_sandbox/faults"))["faults"].empty());
}

TEST_F(ControlInterfaceTest, clockKnobsOverHttpSetTheTokenLifetimeAndOffset) {
    const auto set = jsonOf(client.http().Post(
        "/_sandbox/clock", R"({"tokenLifetimeSeconds": 0, "offsetSeconds": 120})",
        "application/json"));
    EXPECT_EQ(set["tokenLifetimeSeconds"], 0);
    EXPECT_EQ(set["offsetSeconds"], 120);
    // The fallback is -1 because 0 is the expected value; a missing member would otherwise pass.
    EXPECT_EQ(client.signIn().answer.value("expires_in", -1), 0);
    EXPECT_EQ(client.http()
                  .Post("/_sandbox/clock", R"({"offsetSeconds": "soon"})", "application/json")
                  ->status,
              400);
    // The refused "soon" has not touched the offset, which is still the 120 set before.
    EXPECT_EQ(jsonOf(client.http().Get("/_sandbox/clock"))["offsetSeconds"], 120);
}

TEST_F(ControlInterfaceTest, pushesSentOverHttpWaitInTheDevicesOutboxUntilPolled) {
    const Tokens demo = client.signIn();
    // An outbox exists for registered devices, so the registration has to come before the first
    // push; without it the push is answered with 404.
    client.postFormWithBearer("/sporing/api/receive/push/register.json",
                              {{"push", "true"}, {"geo", "1"}, {"deviceId", "0a1b2c"}},
                              demo.accessToken);
    const nlohmann::json payload =
        sandbox::parcelPushPayload("70702005559876543", "receive", "Pakken er klar");
    EXPECT_EQ(
        client.http().Post("/_sandbox/push/0a1b2c", payload.dump(), "application/json")->status,
        200);
    // The second push goes in through the object. It lands in the same outbox, behind the one sent
    // over HTTP.
    EXPECT_TRUE(carrier.sendPush(
        "0a1b2c", {{"locationUserKey", "lu-9f2c41d7-kari"}, {"locationUpdated", true}}));

    const auto polled = jsonOf(client.http().Get("/_sandbox/push/0a1b2c"));
    ASSERT_EQ(polled["messages"].size(), 2u);
    EXPECT_EQ(polled["messages"][0], payload);
    EXPECT_EQ(polled["messages"][0]["aps"]["alert"], "Pakken er klar");
    EXPECT_EQ(polled["messages"][1]["locationUpdated"], true);
    // Polling takes the messages out, so the second poll finds the list empty.
    EXPECT_TRUE(jsonOf(client.http().Get("/_sandbox/push/0a1b2c"))["messages"].empty());
    // The device is registered, so this 400 is about the payload: an array is valid JSON but not
    // accepted as a push.
    EXPECT_EQ(client.http().Post("/_sandbox/push/0a1b2c", "[1]", "application/json")->status, 400);
}

TEST_F(ControlInterfaceTest, pushesToUnregisteredDevicesAreRefused) {
    EXPECT_EQ(client.http().Post("/_sandbox/push/unknown", "{}", "application/json")->status, 404);
    EXPECT_EQ(client.http().Get("/_sandbox/push/unknown")->status, 404);
    EXPECT_FALSE(carrier.sendPush("unknown", {}));
    // An unknown device gives no result here and 404 over HTTP, unlike a registered device with
    // nothing waiting, which gives an empty list.
    EXPECT_FALSE(carrier.takePushes("unknown"));
}

TEST_F(ControlInterfaceTest, usersAndParcelsAreListedWithTheirKeys) {
    const auto users = jsonOf(client.http().Get("/_sandbox/users"))["users"];
    // The numbers and the positions checked here come from the seeded data; adding or reordering
    // users or parcels means adapting them. The reset test too relies on the first parcel being
    // 70702005551234567.
    ASSERT_EQ(users.size(), 4u);
    EXPECT_EQ(users[0]["username"], "demo");
    EXPECT_EQ(users[0]["locationUserKey"], "lu-9f2c41d7-kari");
    EXPECT_FALSE(users[0].contains("password"));
    const auto parcels = jsonOf(client.http().Get("/_sandbox/parcels"))["parcels"];
    EXPECT_EQ(parcels.size(), 17u);
    EXPECT_EQ(parcels[0]["owner"], "demo");
    EXPECT_EQ(parcels[0]["userKey"], "uk-70702005551234567");
}

TEST_F(ControlInterfaceTest, parcelStatusCanBeChangedButOnlyToAKnownStatus) {
    const auto changed =
        client.http().Post("/_sandbox/parcels/70702005551234567",
                           R"({"status": "ready_for_pickup"})", "application/json");
    // The request names a status key and the answer carries the text that belongs to it.
    EXPECT_EQ(jsonOf(changed)["statusText"], "Klar til henting");
    EXPECT_EQ(client.http()
                  .Post("/_sandbox/parcels/70702005551234567", R"({"status": "lost"})",
                        "application/json")
                  ->status,
              400);
    // The status is a valid one here, so the 404 can come from nothing but the parcel number.
    EXPECT_EQ(client.http()
                  .Post("/_sandbox/parcels/nope", R"({"status": "delivered"})", "application/json")
                  ->status,
              404);
}

TEST_F(ControlInterfaceTest, resetReturnsToTheSeededState) {
    // Changes four kinds of state before the reset: a parcel's status, the token lifetime, the
    // issued tokens and the request record.
    client.http().Post("/_sandbox/parcels/70702005551234567", R"({"status": "delivered"})",
                       "application/json");
    carrier.setTokenLifetime(std::chrono::seconds(0));
    const Tokens before = client.signIn();
    EXPECT_EQ(client.http().Post("/_sandbox/reset", "", "application/json")->status, 200);
    const auto parcels = jsonOf(client.http().Get("/_sandbox/parcels"))["parcels"];
    EXPECT_EQ(parcels[0]["status"], "in_transit");
    EXPECT_TRUE(carrier.requests().empty());
    EXPECT_EQ(client.refresh(before.refreshToken)->status, 401) << "tokens are forgotten";
    // Signing in still works and yields the standard lifetime, so the 0 set above is gone. With 0
    // as fallback, a missing member fails as well.
    EXPECT_EQ(client.signIn().answer.value("expires_in", 0), 3600);
}

TEST_F(ControlInterfaceTest, unknownControlPathsAnswer404AndAreNotRecorded) {
    EXPECT_EQ(client.http().Get("/_sandbox/nothing")->status, 404);
    // The bare prefix without a trailing slash also counts as a control path, so it is kept out of
    // the record.
    EXPECT_EQ(client.http().Get("/_sandbox")->status, 404);
    EXPECT_TRUE(carrier.requests().empty());
}

TEST(LoopbackPeerTest, onlyLoopbackAddressesMayUseTheControlInterface) {
    const struct {
        const char* address;
        bool loopback;
    } cases[] = {{"127.0.0.1", true},        {"127.8.9.10", true}, {"::1", true},
                 {"::ffff:127.0.0.1", true}, {"10.0.0.1", false},  {"192.168.1.20", false},
                 {"::ffff:10.0.0.1", false}, {"fe80::1", false},   {"", false},
                 {"localhost", false},       {"128.0.0.1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(sandbox::isLoopbackAddress(c.address), c.loopback) << c.address;
}

}  // namespace
}  // namespace sandbox_test
