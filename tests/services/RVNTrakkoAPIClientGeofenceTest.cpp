// JSON reads and posts, the geofence list and its validity check, against a scripted service.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "RVNTrakkoAPIClientTest.h"
#include "app/SettingsStore.h"
#include "support/FailureRecord.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LoopbackServer;

// The leading slash makes these paths start at the host, so the "/sporing" of the base address
// does not appear in them. A relative path such as "a.json" in the JSON read test lands below
// "/sporing/api/receive/" instead.
constexpr const char* listPath = "/api/receive/locations/list.json";
constexpr const char* listPrefix = "/api/receive/locations/list/";
constexpr const char* validPath = "/api/receive/locations/valid.json";

// Builds one list element in the service's form: the coordinates are texts, the radius is a
// number, and each key is wrapped in an object of its own.
nlohmann::json point(const std::string& locationId, std::vector<std::string> keys) {
    nlohmann::json userKeys = nlohmann::json::array();
    for (const auto& key : keys) userKeys.push_back({{"key", key}});
    return {{"latitude", "59.91"},        {"longitude", "10.75"},     {"locationId", locationId},
            {"packageUserKeys", userKeys}, {"radiusInMeter", 150},     {"packageNumber", keys.size()}};
}

// With no value and no failure recorded, neither continuation ran.
struct ReadOutcome : testing_support::FailureRecord {
    std::optional<nlohmann::json> value;
};

struct RVNTrakkoAPIClientGeofenceTest : trakko_testing::TrakkoClientFixture {
    // No failure continuation is passed, so nothing returned means success was never called. An
    // empty list that did arrive comes back as a present, empty vector.
    std::optional<std::vector<GeofencingPackage>> fetchPackages() {
        std::optional<std::vector<GeofencingPackage>> packages;
        client().getGeofencingPackagesWithSuccess(
            [&packages](const std::vector<GeofencingPackage>& list) { packages = list; });
        settle();
        return packages;
    }

    // Returns the message handed to the success continuation, or nothing if it was not called.
    std::optional<std::string> validate(const GeofencingPackage& package) {
        std::optional<std::string> message;
        client().validateShowingFencingNotificationWithGeofencingPackage(
            package, [&message](const std::string& text) { message = text; });
        settle();
        return message;
    }

    // Runs one operation with continuations that record its outcome, then settles.
    template <class Start>
    ReadOutcome outcomeOf(Start start) {
        // The continuations write into this local, so settle() has to run before it is returned.
        ReadOutcome outcome;
        start([&outcome](const nlohmann::json& value) { outcome.value = value; },
              outcome.recorder());
        settle();
        return outcome;
    }

    ReadOutcome optionalRead(const std::string& path) {
        return outcomeOf([&](auto success, auto failure) {
            client().getJsonPathWithOptionalValidation(path, nullptr, success, failure);
        });
    }

    ReadOutcome read(const std::string& path, const nlohmann::ordered_json& parameters) {
        return outcomeOf([&](auto success, auto failure) { client().getJsonPath(path, parameters, success, failure); });
    }

    ReadOutcome post(const std::string& path, const nlohmann::ordered_json& parameters) {
        return outcomeOf([&](auto success, auto failure) { client().postJsonPath(path, parameters, success, failure); });
    }
};

TEST_F(RVNTrakkoAPIClientGeofenceTest, loggedInListIsReadWithAFreshAuthorizationFromTheHostPath) {
    server.get(listPath, LoopbackServer::json(200, nlohmann::json::array({point("100001", {"uk-A", "uk-B"})})));
    storeValidToken();
    // The stored token takes precedence: the target checked below holds no key although one is set
    // here.
    SettingsStore::setLocationUserKey("lu-ignored");
    const auto packages = fetchPackages();
    ASSERT_TRUE(packages);
    ASSERT_EQ(packages->size(), 1u);
    // The texts "59.91" and "10.75" have become numbers, and the key objects plain strings in
    // their original order.
    EXPECT_EQ(packages->front(), GeofencingPackage(59.91, 10.75, "100001", {"uk-A", "uk-B"}, 150));
    const auto request = onlyRequestFor(listPath);
    EXPECT_EQ(request.method, "GET");
    // The target is the raw path with any query, so equality also shows that no parameters were
    // added.
    EXPECT_EQ(request.target, listPath);
    EXPECT_EQ(request.header("Authorization"), storedHeader);
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, loggedOutListGoesToTheKeySegmentWithoutAuthorization) {
    server.get(std::string(listPrefix) + ".*", LoopbackServer::json(200, nlohmann::json::array()));
    // No token is stored in this test, so the key alone identifies the user, as the last path
    // segment before ".json".
    SettingsStore::setLocationUserKey("lu-9f2c41d7-kari");
    const auto packages = fetchPackages();
    ASSERT_TRUE(packages);
    EXPECT_THAT(*packages, IsEmpty());
    const auto request = onlyRequestFor("/api/receive/locations/list/lu-9f2c41d7-kari.json");
    EXPECT_EQ(request.header("Authorization"), "");
    EXPECT_EQ(request.header("Accept"), "application/json");
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, locationUserKeyStaysOneSegmentWhateverItHolds) {
    server.get("/.*", LoopbackServer::json(200, nlohmann::json::array()));
    struct Case {
        const char* key;
        const char* encoded;
    };
    // The slash, question mark, hash, percent, space and backslash must be escaped, since
    // otherwise a key could open a new segment, a query or a fragment. An already escaped "a%2Fb"
    // has its percent escaped again, to "a%252Fb", so decoding gives back the key as stored. The
    // key ".." may stay as it is, because with the suffix the segment reads "...json", an ordinary
    // name and not a step to the parent.
    const Case cases[] = {
        {"a/b", "a%2Fb"},           {"a?b=1", "a%3Fb=1"},     {"a#b", "a%23b"},
        {"a%2Fb", "a%252Fb"},       {"..", ".."},             {"../../../x", "..%2F..%2F..%2Fx"},
        {"k y", "k%20y"},           {"%", "%25"},             {"\\..", "%5C.."},
    };
    for (const auto& c : cases) {
        SettingsStore::setLocationUserKey(c.key);
        const auto before = server.requestCount();
        fetchPackages();
        ASSERT_EQ(server.requestCount(), before + 1) << c.key;
        const auto request = server.lastRequest();
        // The target is compared as sent and the path as decoded, which together show that the
        // escaping is right and loses nothing.
        EXPECT_EQ(request.target, std::string(listPrefix) + c.encoded + ".json") << c.key;
        EXPECT_EQ(request.path, std::string(listPrefix) + c.key + ".json") << c.key;
        EXPECT_TRUE(request.params.empty()) << c.key;
    }
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, withNeitherTokenNorKeyNothingIsSent) {
    server.get("/.*", LoopbackServer::json(200, nlohmann::json::array()));
    // The first round leaves the key unset and the second stores an empty one; both must count as
    // having no key.
    for (const char* key : {static_cast<const char*>(nullptr), ""}) {
        if (key != nullptr) SettingsStore::setLocationUserKey(key);
        // The list operation stays silent here, while the optional read on the next line reports
        // the same situation as a failure.
        EXPECT_FALSE(fetchPackages());
        const ReadOutcome outcome = optionalRead(listPath);
        ASSERT_TRUE(outcome.failed);
        // Nothing was sent, so the failure carries an error but no request.
        EXPECT_FALSE(outcome.request);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, platform::URLErrorCode::badURL);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, listAnswersThatAreNotAListOfObjectsCallNothing) {
    storeValidToken();
    const nlohmann::json usable = point("100001", {"uk-A"});
    nlohmann::json unusable = point("100002", {"uk-B"});
    // A radius given as text makes this element unusable, though it is still an object.
    unusable["radiusInMeter"] = "150";
    struct Case {
        const char* name;
        LoopbackServer::Handler answer;
        // Zero means success was called with an empty list; no value means it was not called at
        // all.
        std::optional<std::size_t> packages;
    };
    const Case cases[] = {
        {"empty list", LoopbackServer::json(200, nlohmann::json::array()), 0},
        {"usable and unusable", LoopbackServer::json(200, {usable, unusable, usable}), 2},
        {"a non-object element", LoopbackServer::json(200, {usable, 1}), std::nullopt},
        {"an object", LoopbackServer::json(200, usable), std::nullopt},
        {"a text", LoopbackServer::json(200, "list"), std::nullopt},
        {"not JSON", LoopbackServer::notJson(), std::nullopt},
        {"server error", LoopbackServer::json(500, nlohmann::json::array()), std::nullopt},
    };
    for (const auto& c : cases) {
        server.get(listPath, c.answer);
        const auto packages = fetchPackages();
        ASSERT_EQ(packages.has_value(), c.packages.has_value()) << c.name;
        if (packages) {
            EXPECT_EQ(packages->size(), *c.packages) << c.name;
        }
    }
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, failedValidationIsHandedOverAndNothingIsRead) {
    server.post(tokenPath, LoopbackServer::json(400, {{"error", "invalid_grant"}}));
    server.get(listPath, LoopbackServer::json(200, nlohmann::json::array()));
    // An expired token forces a refresh before the read. The refresh is refused, so the failure
    // carries the token request and its status 400, and the list is never asked for.
    storeExpiredToken();
    const ReadOutcome outcome = optionalRead(listPath);
    ASSERT_TRUE(outcome.failed);
    ASSERT_TRUE(outcome.request);
    EXPECT_EQ(outcome.request->request().url.path(), tokenPath);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->statusCode, 400);
    EXPECT_THAT(requestsFor(listPath), IsEmpty());
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, authorizationOfAnOptionalReadStaysForAPlainReadUntilReplaced) {
    server.get("/.*", LoopbackServer::json(200, nlohmann::json::object()));
    server.post(validPath, LoopbackServer::json(200, nlohmann::json::object()));
    storeValidToken();
    // The optional read sets the header on the client itself, not just on its own request, so the
    // plain read after it sends the same one.
    optionalRead(listPath);
    read("/api/receive/other.json", nullptr);
    EXPECT_EQ(server.lastRequest().header("Authorization"), storedHeader);
    // A JSON post clears the client's header, so the plain read that follows goes out without it.
    // The order of these calls is what the test is about.
    post(validPath, {{"a", 1}});
    read("/api/receive/other.json", nullptr);
    EXPECT_EQ(server.lastRequest().header("Authorization"), "");
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, jsonReadSendsParametersAsQueryAndReportsWhatFails) {
    server.get("/sporing/api/receive/a.json", LoopbackServer::json(200, {{"x", 1}}));
    server.get("/sporing/api/receive/broken.json", LoopbackServer::notJson());
    server.get("/sporing/api/receive/missing.json", LoopbackServer::json(404, {{"error", "none"}}));
    const ReadOutcome ok = read("a.json", {{"q", "a b"}, {"n", 2}});
    ASSERT_TRUE(ok.value);
    EXPECT_EQ(*ok.value, nlohmann::json({{"x", 1}}));
    // The parameters keep the order in which they were given, the space is sent as "%20" and not
    // as a plus sign, and the number 2 becomes text.
    EXPECT_EQ(server.lastRequest().target, "/sporing/api/receive/a.json?q=a%20b&n=2");

    const ReadOutcome broken = read("broken.json", nullptr);
    ASSERT_TRUE(broken.failed);
    ASSERT_TRUE(broken.request);
    ASSERT_TRUE(broken.error);
    // The answer had status 200, so the fault lies in the body and is told by the error's code;
    // for the missing path below it is told by the status code.
    EXPECT_EQ(broken.error->code, platform::Error::jsonReadingCorrupt);

    const ReadOutcome missing = read("missing.json", nullptr);
    ASSERT_TRUE(missing.failed);
    ASSERT_TRUE(missing.request);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->statusCode, 404);
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, validityCheckPostsKeysAndLocationAsJsonWithoutAuthorization) {
    server.post(validPath, LoopbackServer::json(200, {{"valid", true}, {"message", "Hent pakken"}}));
    storeValidToken();
    optionalRead(listPath);  // leaves an "Authorization" on the client
    const auto message = validate(GeofencingPackage(59.91, 10.75, "100001", {"uk-A", "uk-B"}, 150));
    EXPECT_EQ(message, "Hent pakken");
    const auto request = onlyRequestFor(validPath);
    // The location's coordinates and radius are not part of the body, only its id and the package
    // keys.
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_EQ(request.header("Authorization"), "");
    // Both sides are parsed before comparing, so the order of members and the white space do not
    // matter.
    EXPECT_EQ(nlohmann::json::parse(request.body),
              nlohmann::json::parse(R"({"packageUserKeys": [{"key": "uk-A"}, {"key": "uk-B"}],
                                        "locationId": "100001"})"));
}

TEST_F(RVNTrakkoAPIClientGeofenceTest, onlyAValidAnswerWithAMessageCallsSuccess) {
    struct Case {
        const char* name;
        LoopbackServer::Handler answer;
        std::optional<std::string> message;
    };
    // "valid" may be true or a number other than zero such as 1, but the text "true" does not
    // count. The message must be a text as well, and a status of 500 rules out a body that would
    // otherwise pass.
    const Case cases[] = {
        {"valid", LoopbackServer::json(200, {{"valid", true}, {"message", "m"}}), "m"},
        {"valid as number", LoopbackServer::json(200, {{"valid", 1}, {"message", "m"}}), "m"},
        {"no message", LoopbackServer::json(200, {{"valid", true}}), std::nullopt},
        {"not valid", LoopbackServer::json(200, {{"valid", false}, {"message", "m"}}), std::nullopt},
        {"zero", LoopbackServer::json(200, {{"valid", 0}, {"message", "m"}}), std::nullopt},
        {"valid as text", LoopbackServer::json(200, {{"valid", "true"}, {"message", "m"}}), std::nullopt},
        {"message not text", LoopbackServer::json(200, {{"valid", true}, {"message", 5}}), std::nullopt},
        {"a list", LoopbackServer::json(200, nlohmann::json::array({true})), std::nullopt},
        {"not JSON", LoopbackServer::notJson(), std::nullopt},
        {"server error", LoopbackServer::json(500, {{"valid", true}, {"message", "m"}}), std::nullopt},
    };
    for (const auto& c : cases) {
        server.post(validPath, c.answer);
        // A missing message equals the empty optional, so the same comparison covers the answers
        // that must call nothing.
        EXPECT_EQ(validate(GeofencingPackage(1, 2, "L", {"k"}, 3)), c.message) << c.name;
    }
}

// An answer with status 200 still fails a post when its body is not JSON, and the request is
// handed over all the same.
TEST_F(RVNTrakkoAPIClientGeofenceTest, jsonPostFailuresHandOverTheRequest) {
    server.post("/api/broken.json", LoopbackServer::notJson());
    const ReadOutcome outcome = post("/api/broken.json", {{"a", 1}});
    ASSERT_TRUE(outcome.failed);
    ASSERT_TRUE(outcome.request);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, platform::Error::jsonReadingCorrupt);
}

}  // namespace
