/*
 * Covers the services around a parcel: push registration of devices, sharing a parcel with another
 * person, and geofences around pickup points. Each test sends requests as an app would, mostly
 * with demo's bearer token, and then looks into the sandbox through devices(), takePushes() and
 * submissions() to see what was recorded. The areas meet in places: sharing with a known user
 * queues a push only where that user has a registered device, and changing a parcel's status
 * changes the answer of the geofence check.
 */
#include "SandboxTest.h"

namespace sandbox_test {
namespace {

constexpr const char* kRegister = "/sporing/api/receive/push/register.json";
constexpr const char* kUnregister = "/sporing/api/receive/push/unregister.json";
constexpr const char* kShareCheck = "/api/receive/share/check/v1.json";
constexpr const char* kShareSend = "/sporing/api/receive/share/send/v1.json";
constexpr const char* kGeofences = "/api/receive/locations/list.json";
constexpr const char* kValidity = "/api/receive/locations/valid.json";

// The base class is constructed first, so its client is ready when this initializer signs in. Each
// test thus starts with demo logged in.
struct TrackingServiceTest : SandboxTest {
    Tokens demo = client.signIn("demo");

    // The flags are passed as text, not as bool or int, so that tests can also send malformed
    // values such as "yes" or "2".
    httplib::Result registerDevice(const std::string& deviceId, const std::string& accessToken,
                                   const char* push = "true", const char* geo = "1") {
        return client.postFormWithBearer(kRegister,
                                         {{"push", push},
                                          {"geo", geo},
                                          {"deviceId", deviceId},
                                          {"language", "nb"},
                                          {"appType", "ravnor"},
                                          {"deviceType", "ios"}},
                                         accessToken);
    }

    // Looks the device up in the sandbox's own records, not through HTTP. An unknown id gives JSON
    // null, so a test should check is_object() first where the entry may be absent: value() on
    // null throws.
    nlohmann::json deviceEntry(const std::string& deviceId) {
        for (const auto& device : carrier.devices()) {
            if (device.value("deviceId", "") == deviceId) return device;
        }
        return nullptr;
    }
};

TEST_F(TrackingServiceTest, pushRegistrationIsRecordedPerDeviceWithItsFlags) {
    ASSERT_EQ(registerDevice("a1b2c3", demo.accessToken, "false", "1")->status, 200);
    const auto device = deviceEntry("a1b2c3");
    ASSERT_TRUE(device.is_object());
    EXPECT_EQ(device.value("username", ""), "demo");
    // Here and below the default is the opposite of the expected flag, so a missing field fails
    // the test instead of passing unnoticed.
    EXPECT_EQ(device.value("push", true), false);
    EXPECT_EQ(device.value("geo", false), true);
    EXPECT_EQ(device.value("language", ""), "nb");
    EXPECT_EQ(device.value("appType", ""), "ravnor");
    EXPECT_EQ(device.value("deviceType", ""), "ios");
    EXPECT_EQ(device.value("registered", false), true);
}

TEST_F(TrackingServiceTest, pushRegistrationNeedsABearerTokenAndWellFormedFlags) {
    const auto anonymous = client.http().Post(kRegister, formBody({{"deviceId", "x"}}),
                                              "application/x-www-form-urlencoded");
    EXPECT_EQ(anonymous->status, 401);
    EXPECT_EQ(jsonOf(anonymous).value("error_type", ""), "missing_access_token");
    // Each of these three requests has one bad field, an unknown push word, a geo flag of 2 or an
    // empty device id, while the rest is valid.
    EXPECT_EQ(registerDevice("x", demo.accessToken, "yes", "1")->status, 400);
    EXPECT_EQ(registerDevice("x", demo.accessToken, "true", "2")->status, 400);
    EXPECT_EQ(registerDevice("", demo.accessToken)->status, 400);
    // None of the refused requests may leave a device behind, not even a partial one.
    EXPECT_TRUE(carrier.devices().empty());
}

TEST_F(TrackingServiceTest, unregisteredDeviceGetsNoMorePushes) {
    registerDevice("d1", demo.accessToken);
    EXPECT_TRUE(
        carrier.sendPush("d1", sandbox::parcelPushPayload("CV123456789NO", "receive", "Hei")));
    const auto answer = client.postFormWithBearer(
        kUnregister, {{"deviceType", "ios"}, {"deviceId", "d1"}}, demo.accessToken);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(deviceEntry("d1").value("registered", true), false);
    // The same push that was accepted above is now refused, and it must not reach the queue
    // either.
    EXPECT_FALSE(
        carrier.sendPush("d1", sandbox::parcelPushPayload("CV123456789NO", "receive", "Hei")));
    const auto queued = carrier.takePushes("d1");
    ASSERT_TRUE(queued);
    // One push was accepted and one refused, so exactly one is left to take.
    EXPECT_EQ(queued->size(), 1u) << "what was queued before stays pollable";
}

TEST_F(TrackingServiceTest, unregistrationOfAnotherUsersOrAnUnknownDeviceIsRefused) {
    registerDevice("d1", demo.accessToken);
    const Tokens mette = client.signIn("mette");
    EXPECT_EQ(
        client.postFormWithBearer(kUnregister, {{"deviceId", "d1"}}, mette.accessToken)->status,
        404);
    EXPECT_EQ(
        client.postFormWithBearer(kUnregister, {{"deviceId", "nope"}}, demo.accessToken)->status,
        404);
    // Neither refused request may switch off demo's device. The foreign and the unknown id both
    // get 404, so the answer does not reveal that d1 exists.
    EXPECT_EQ(deviceEntry("d1").value("registered", false), true);
}

TEST_F(TrackingServiceTest, shareCheckTellsWhetherTheRecipientUsesTheAppAndHowToReachThem) {
    // Numbers match despite spaces, a 00 prefix or a missing country code, and mail addresses
    // despite upper case. One known recipient among several is enough for "push". With none known,
    // a phone number wins over an address even when the address comes first, and without any
    // recipient the method is null.
    const struct {
        Fields fields;
        bool found;
        nlohmann::json method;
    } cases[] = {
        {{{"phoneNumber[]", "+4521234567"}, {"packageId", "CV123456789NO"}}, true, "push"},
        {{{"phoneNumber[]", "0046 70 123 45 67"}}, true, "push"},
        {{{"phoneNumber[]", "91234567"}}, true, "push"},
        {{{"email[]", "SVEN.Svensson@example.se"}}, true, "push"},
        {{{"phoneNumber[]", "+4799999999"}, {"phoneNumber[]", "+4521234567"}}, true, "push"},
        {{{"phoneNumber[]", "+4799999999"}}, false, "sms"},
        {{{"email[]", "ukjent@example.no"}}, false, "email"},
        {{{"email[]", "ukjent@example.no"}, {"phoneNumber[]", "+4799999999"}}, false, "sms"},
        {{{"packageId", "CV123456789NO"}}, false, nullptr},
    };
    for (const auto& c : cases) {
        const auto answer =
            jsonOf(client.postFormWithBearer(kShareCheck, c.fields, demo.accessToken));
        // The default is the negated expectation, so an answer without "found" fails in both
        // directions.
        EXPECT_EQ(answer.value("found", !c.found), c.found) << formBody(c.fields);
        EXPECT_EQ(answer["method"], c.method) << formBody(c.fields);
    }
}

TEST_F(TrackingServiceTest, shareCheckNeedsABearerToken) {
    const auto answer =
        client.http().Post(kShareCheck, formBody({{"phoneNumber[]", "+4521234567"}}),
                           "application/x-www-form-urlencoded");
    EXPECT_EQ(answer->status, 401);
}

TEST_F(TrackingServiceTest, shareSendToAnAppUserAnswersIdAndQueuesAPushForTheirDevices) {
    // The recipient signs in through the sister client, so the share also has to cross from one
    // brand to the other.
    const Tokens mette = client.signIn("mette", "sister");
    registerDevice("mette-phone", mette.accessToken);
    const auto answer = client.postFormWithBearer(
        kShareSend,
        {{"phoneNumber", "+4521234567"}, {"text", "Se her"}, {"packageId", "70702005551234567"}},
        demo.accessToken);
    ASSERT_EQ(answer->status, 200);
    // The whole object is compared, so an extra field would fail the test too.
    EXPECT_EQ(jsonOf(answer), (nlohmann::json{{"success", true}, {"method", "id"}}));

    const auto pushes = carrier.takePushes("mette-phone");
    ASSERT_TRUE(pushes);
    ASSERT_EQ(pushes->size(), 1u);
    EXPECT_EQ((*pushes)[0].value("packageId", ""), "70702005551234567");
    EXPECT_EQ((*pushes)[0].value("packageDirection", ""), "receive");
    const auto shares = carrier.submissions("shares");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].value("from", ""), "demo");
    EXPECT_EQ(shares[0].value("text", ""), "Se her");
    // The phone number from the request has been resolved to the user name, which links the share
    // to the device registered above.
    EXPECT_EQ(shares[0]["recipients"], nlohmann::json::array({"mette"}));
}

TEST_F(TrackingServiceTest, shareSendToUnknownRecipientsAnswersSmsOrEmail) {
    const struct {
        Fields fields;
        const char* method;
    } cases[] = {
        {{{"phoneNumber", "+4799999999"}, {"phoneNumber", "+4798989898"}}, "sms"},
        {{{"email", "ukjent@example.no"}}, "email"},
        {{{"phoneNumber[]", "+4799999999"}}, "sms"},
    };
    // Taken by value, because a parcel id is added to the fields and the table itself is const.
    for (auto c : cases) {
        c.fields.emplace_back("packageId", "70702005551234567");
        const auto answer =
            jsonOf(client.postFormWithBearer(kShareSend, c.fields, demo.accessToken));
        EXPECT_EQ(answer.value("success", false), true) << formBody(c.fields);
        EXPECT_EQ(answer.value("method", ""), c.method) << formBody(c.fields);
    }
    // Index 0 is the share from the first case. Its repeated phoneNumber field must be kept as two
    // entries in the order sent, not cut down to one.
    EXPECT_EQ(carrier.submissions("shares")[0]["phoneNumbers"],
              nlohmann::json::array({"+4799999999", "+4798989898"}));
}

TEST_F(TrackingServiceTest, shareSendWithoutRecipientOrParcelIsRefused) {
    // The first set has a parcel but no recipient, the second a recipient but no parcel.
    for (const Fields& fields :
         {Fields{{"packageId", "70702005551234567"}}, Fields{{"phoneNumber", "+4799999999"}}}) {
        const auto answer = client.postFormWithBearer(kShareSend, fields, demo.accessToken);
        EXPECT_EQ(answer->status, 400) << formBody(fields);
        EXPECT_EQ(jsonOf(answer).value("success", true), false);
    }
    // A refused share must not be recorded.
    EXPECT_TRUE(carrier.submissions("shares").empty());
}

TEST_F(TrackingServiceTest, geofenceListHasOneEntryPerPickupPointWithTheWaitingParcels) {
    const auto answer = client.getWithBearer(kGeofences, demo.accessToken);
    ASSERT_EQ(answer->status, 200);
    const auto list = jsonOf(answer);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);
    const auto& first = list[0];
    // Coordinates travel as JSON strings while the radius is a number, so a client has to parse
    // the first two itself, as std::stod does below.
    EXPECT_TRUE(first["latitude"].is_string());
    EXPECT_TRUE(first["longitude"].is_string());
    // Accepts latitudes from 59.71 to 60.11.
    EXPECT_NEAR(std::stod(first["latitude"].get<std::string>()), 59.91, 0.2);
    EXPECT_TRUE(first["radiusInMeter"].is_number());
    EXPECT_TRUE(first["locationId"].is_string());
    // Two parcels wait at the first point and one at the second. Each is wrapped in an object with
    // a "key" field, and the order counts in the comparison.
    EXPECT_EQ(first["packageUserKeys"], nlohmann::json::array({{{"key", "uk-70702005559876543"}},
                                                               {{"key", "uk-70702005550000012"}}}));
    EXPECT_EQ(list[1]["packageUserKeys"], nlohmann::json::array({{{"key", "uk-LA123456785NO"}}}));
    EXPECT_NE(first["locationId"], list[1]["locationId"]);
}

TEST_F(TrackingServiceTest, geofenceListNeedsALoginOrALocationUserKey) {
    EXPECT_EQ(client.http().Get(kGeofences)->status, 401);
    const auto withLogin = jsonOf(client.getWithBearer(kGeofences, demo.accessToken));
    // The user key may stand in the path or in the query. Both forms work without a token and must
    // give the same list as the login.
    for (const char* path : {"/api/receive/locations/list/lu-9f2c41d7-kari.json",
                             "/api/receive/locations/list.json?locationUserKey=lu-9f2c41d7-kari"}) {
        const auto answer = client.http().Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(jsonOf(answer), withLogin) << path;
    }
    // The second path decodes to "(null)" and is treated like any other unknown key.
    for (const char* path : {"/api/receive/locations/list/unknown.json",
                             "/api/receive/locations/list/%28null%29.json"}) {
        EXPECT_EQ(client.http().Get(path)->status, 404) << path;
    }
}

TEST_F(TrackingServiceTest, geofenceValidityTellsWhetherParcelsStillWaitThere) {
    const auto list = jsonOf(client.getWithBearer(kGeofences, demo.accessToken));
    // The request sends back the keys and location id exactly as the list gave them, so the two
    // services have to agree on their format.
    const nlohmann::json check = {{"packageUserKeys", list[0]["packageUserKeys"]},
                                  {"locationId", list[0]["locationId"]}};
    const auto valid =
        jsonOf(client.http().Post(kValidity, check.dump(), "application/json; charset=UTF-8"));
    EXPECT_EQ(valid.value("valid", false), true);
    // The message counts the parcels still waiting, and the first entry has two keys, hence "2
    // pakker".
    EXPECT_NE(valid.value("message", "").find("2 pakker"), std::string::npos) << valid.dump();

    // These are the two keys of the first entry without their "uk-" prefix. Once both are
    // delivered nothing waits there, and the unchanged request turns invalid.
    for (const char* id : {"70702005559876543", "70702005550000012"}) {
        client.http().Post(std::string("/_sandbox/parcels/") + id, R"({"status": "delivered"})",
                           "application/json");
    }
    const auto collected = jsonOf(client.http().Post(kValidity, check.dump(), "application/json"));
    EXPECT_EQ(collected.value("valid", true), false);
    EXPECT_TRUE(collected["message"].is_string());
}

TEST_F(TrackingServiceTest, geofenceValidityRefusesMalformedBodies) {
    // In order: no JSON at all, an array in place of an object, missing keys, keys given as an
    // object, and a numeric location id. The last one shows that the id must be a string, as in
    // the list.
    for (const char* body : {"not json", "[]", R"({"locationId": "1"})",
                             R"({"packageUserKeys": {}, "locationId": "1"})",
                             R"({"packageUserKeys": [], "locationId": 1})"}) {
        EXPECT_EQ(client.http().Post(kValidity, body, "application/json")->status, 400) << body;
    }
}

}  // namespace
}  // namespace sandbox_test
