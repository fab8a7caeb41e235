/*
 * Starts sandboxes from the built-in demo data and from seed files, then checks through the
 * "/_sandbox/" lists and real logins what was loaded. The seed file tests write their file into a
 * temporary folder and hand its path over in the options before the sandbox is constructed. Faulty
 * input has to surface as an exception from the constructor, with a message that names the
 * problem.
 */
#include <fstream>

#include "SandboxClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace sandbox_test {
namespace {

// The answer wraps the list in a member named like the path. A failed request gives null, whose
// size is 0, so the size checks catch it.
nlohmann::json listOf(SandboxClient& client, const std::string& what) {
    return jsonOf(client.http().Get("/_sandbox/" + what))[what];
}

// The result is an array even when the owner has no parcels.
nlohmann::json parcelsOf(const nlohmann::json& parcels, const std::string& owner) {
    nlohmann::json owned = nlohmann::json::array();
    for (const auto& parcel : parcels) {
        if (parcel["owner"] == owner) owned.push_back(parcel);
    }
    return owned;
}

bool hasStatus(const nlohmann::json& parcels, const std::string& direction,
               const std::string& status) {
    for (const auto& parcel : parcels) {
        if (parcel["direction"] == direction && parcel["status"] == status) return true;
    }
    return false;
}

TEST(BuiltInSeedTest, demoUsersAreTheOnesTheReadmeDescribes) {
    sandbox::CarrierSandbox carrier;
    SandboxClient client(carrier);
    const auto users = listOf(client, "users");
    // The loop below indexes four users, so a shorter list has to stop the test here.
    ASSERT_EQ(users.size(), 4u);
    const struct {
        const char* username;
        const char* country;
        bool email;
    } expected[] = {
        {"demo", "NO", true}, {"mette", "DK", true}, {"sven", "SE", true}, {"ola", "NO", false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(users[i]["username"], expected[i].username);
        EXPECT_EQ(users[i]["country"], expected[i].country);
        // "ola" is the user without an email address, which other tests rely on.
        EXPECT_EQ(users[i]["email"].is_string(), expected[i].email) << expected[i].username;
        // The four users share the password "demo", which SandboxClient::signIn sends.
        EXPECT_EQ(client.logIn(expected[i].username, "demo").status, 302) << expected[i].username;
    }
    const auto demo = parcelsOf(listOf(client, "parcels"), "demo");
    EXPECT_TRUE(hasStatus(demo, "receive", "in_transit"));
    EXPECT_TRUE(hasStatus(demo, "receive", "ready_for_pickup"));
    EXPECT_TRUE(hasStatus(demo, "sent", "in_transit"));
    for (const auto& parcel : demo) {
        // Comparing the two truths checks both directions: a parcel ready for pickup has a pickup
        // point, and a parcel in another state has none.
        EXPECT_EQ(parcel["status"] == "ready_for_pickup", parcel["pickupPoint"].is_object())
            << parcel["id"];
    }
}

struct SeedFileTest : ::testing::Test {
    testing_support::TempDir folder;

    std::filesystem::path seedFile(const std::string& content) {
        const auto file = folder.path() / "seed.json";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before a sandbox reads it. A second call overwrites the same file.
        std::ofstream(file) << content;
        return file;
    }

    sandbox::SandboxOptions optionsWith(const std::string& content) {
        sandbox::SandboxOptions options;
        options.seedFile = seedFile(content);
        return options;
    }
};

// The password differs from "demo", and the user and location keys are left out so that the test
// can see them derived.
constexpr const char* kSmallSeed = R"({
  "users": [{"username": "tove", "password": "pw1234", "firstName": "Tove", "lastName": "Lie",
             "email": null, "phone": "+4740000000", "country": "NO"}],
  "parcels": [{"id": "TEST1", "owner": "tove", "direction": "receive", "status": "ready_for_pickup",
               "sender": "Butikk", "recipient": "Tove Lie",
               "pickupPoint": {"unitNumber": "100001", "countryCode": "NO", "name": "Kiosk",
                               "latitude": 59.9, "longitude": 10.7},
               "events": [{"time": "2024-01-01T10:00:00Z", "description": "Klar til henting"}]}]
})";

TEST_F(SeedFileTest, seedFileReplacesTheDemoData) {
    sandbox::CarrierSandbox carrier(optionsWith(kSmallSeed));
    SandboxClient client(carrier);
    EXPECT_EQ(client.logIn("tove", "pw1234").status, 302);
    // A refused login answers 200, where a successful one redirects with 302.
    EXPECT_EQ(client.logIn("demo", "demo").status, 200);
    const auto parcels = listOf(client, "parcels");
    ASSERT_EQ(parcels.size(), 1u);
    // Keys missing from the file are made from the ID or the username: "TEST1" gives "uk-TEST1"
    // and "tove" gives "lu-tove".
    EXPECT_EQ(parcels[0]["userKey"], "uk-TEST1");
    const auto users = listOf(client, "users");
    EXPECT_EQ(users[0]["locationUserKey"], "lu-tove");
    const Tokens tokens = client.signIn("tove", "main");
    EXPECT_TRUE(tokens.accessToken.empty()) << "signIn uses the demo password";
    client.http().Post("/_sandbox/reset", "", "application/json");
    EXPECT_EQ(client.logIn("tove", "pw1234").status, 302) << "a reset returns to the seed file";
}

// The cases range from text that isn't JSON, through missing members, to entries that are complete
// but contradict each other or name an unknown status. The message must name both the problem and
// the file.
TEST_F(SeedFileTest, faultySeedFilesStopTheStartNamingTheProblem) {
    const struct {
        const char* content;
        const char* problem;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"parcels": []})", "\"users\""},
        {R"({"users": [{"username": "a"}], "parcels": []})", "users[0]"},
        {R"({"users": [], "parcels": [{"id": "X", "owner": "nobody", "direction": "receive", "status": "delivered"}]})",
         "unknown owner"},
        {R"({"users": [{"username": "a", "password": "p", "firstName": "A", "lastName": "B", "phone": "+47", "country": "NO"}],
             "parcels": [{"id": "X", "owner": "a", "direction": "receive", "status": "lost"}]})",
         "status"},
        {R"({"users": [{"username": "a", "password": "p", "firstName": "A", "lastName": "B", "phone": "+47", "country": "NO"},
                       {"username": "a", "password": "p", "firstName": "A", "lastName": "B", "phone": "+47", "country": "NO"}],
             "parcels": []})",
         "twice"},
    };
    for (const auto& c : cases) {
        try {
            sandbox::CarrierSandbox carrier(optionsWith(c.content));
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "started with " << c.content;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("seed.json"), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(SeedFileTest, missingClientCredentialsFileStopsTheStart) {
    sandbox::SandboxOptions options;
    // The folder is still empty, so the credentials file can't be found.
    options.resourcesDir = folder.path();
    try {
        sandbox::CarrierSandbox carrier(options);
        FAIL() << "started without client credentials";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("oauth-clients.json"), std::string::npos);
    }
    // The file now exists but lists only "main", and the start must still fail without "sister".
    std::ofstream(folder.path() / "oauth-clients.json")
        << R"({"main": {"clientID": "a", "clientSecret": "b"}})";
    // The braces matter: with parentheses the statement would declare a variable named options
    // instead of constructing a sandbox from them.
    EXPECT_THROW(sandbox::CarrierSandbox{options}, std::runtime_error);
}

}  // namespace
}  // namespace sandbox_test
