/*
 * Checks the pickup-point client at two levels. Static path builders are compared with literal
 * strings, without any network. The fixture then runs real requests against the local carrier
 * sandbox, waits for the queue to settle, and looks both at which callback ran and at what the
 * sandbox recorded as received.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "pickup/RVNPickupPointAPIClient.h"
#include "sandbox/CarrierSandbox.h"
#include "support/TestEnvironment.h"

namespace {

// The arguments come longitude first, but the path puts latitude first. Six decimals expose the
// float rounding: 59.9 is stored as the nearest float and prints as 59.900002, while 10.75 is
// exact in binary and prints as 10.750000.
TEST(RVNPickupPointAPIClientPaths, pathsNarrowToSinglePrecisionAndPutTheLatitudeFirst) {
    const struct {
        ServiceCountry country;
        float longitude;
        float latitude;
        const char* path;
    } cases[] = {
        {ServiceCountry::norway, 10.75f, 59.9f, "no/location/59.900002/10.750000.json"},
        {ServiceCountry::norway, 0, 0, "no/location/0.000000/0.000000.json"},
        {ServiceCountry::denmark, -3.7f, 40.4f, "dk/location/40.400002/-3.700000.json"},
        {ServiceCountry::sweden, 18.0686f, 59.3293f, "se/location/59.329300/18.068600.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(RVNPickupPointAPIClient::locationPath(c.country, c.longitude, c.latitude), c.path);
    EXPECT_EQ(RVNPickupPointAPIClient::createLocationPathWithLongitudeDK(10.75f, 59.9f), "dk/location/59.900002/10.750000.json");
}

// Slashes are encoded, so ../../admin stays one segment and cannot climb to another path; the dots
// need no encoding. An unencoded question mark would end the path and start the query.
TEST(RVNPickupPointAPIClientPaths, anIdentifierIsOnePercentEncodedPathSegment) {
    const struct {
        ServiceCountry country;
        const char* identifier;
        const char* path;
    } cases[] = {
        {ServiceCountry::denmark, "123", "dk/id/123.json"},
        {ServiceCountry::norway, "../../admin", "no/id/..%2F..%2Fadmin.json"},
        {ServiceCountry::sweden, "a b?c", "se/id/a%20b%3Fc.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(RVNPickupPointAPIClient::identifierPath(c.country, c.identifier), c.path);
}

// Against the sandbox's pickup-point service.
class RVNPickupPointAPIClientTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;
    sandbox::CarrierSandbox carrier;
    // Members are constructed in the order declared, so the client must come after the queue and
    // the sandbox it is built from, and it is destroyed before them.
    RVNPickupPointAPIClient client{test.queue(), carrier.settings()["pickupPointURL"].get<std::string>()};

    // Two separate optionals let a test tell success from failure, and also see that neither
    // callback ran.
    struct Outcome {
        std::optional<nlohmann::json> answer;
        std::optional<platform::Error> error;
    };

    // Start is any callable taking a success and a failure callback, so one helper serves all the
    // client's request methods.
    template <class Start>
    Outcome run(Start start) {
        Outcome outcome;
        start([&outcome](const nlohmann::json& answer) { outcome.answer = answer; },
              [&outcome](const platform::Error& error) { outcome.error = error; });
        // The callbacks hold a reference to the local outcome, so the queue has to settle before
        // this function returns.
        EXPECT_TRUE(test.queue().settle(20));
        return outcome;
    }
};

TEST_F(RVNPickupPointAPIClientTest, theNearestQueryAsksForFiftyPointsWithJsonAccepted) {
    const auto outcome = run([this](auto success, auto failure) {
        client.startGettingNearestLocationsWithUserLocationLongitude(10.752245f, 59.913868f, success, failure);
    });
    ASSERT_TRUE(outcome.answer);
    EXPECT_EQ((*outcome.answer)["pickupPoint"].size(), 50u);
    const auto requests = carrier.requests("/pickup/no/location/59.913868/10.752245.json");
    ASSERT_EQ(requests.size(), 1u);
    // The limit of fifty travels in the query, so the point count above and this string check the
    // same limit from both ends.
    EXPECT_EQ(requests[0].rawQuery, "numberOfResponses=50");
    EXPECT_EQ(requests[0].header("Accept"), "application/json");
    EXPECT_EQ(requests[0].header("Authorization"), "");
}

TEST_F(RVNPickupPointAPIClientTest, searchTermsArePercentEncodedAndAnEmptyTermIsSent) {
    const struct {
        const char* term;
        const char* rawQuery;
    } cases[] = {
        {"Tromsø", "searchForText=Troms%C3%B8&numberOfResponses=50"},
        {"Sjøgata 12", "searchForText=Sj%C3%B8gata%2012&numberOfResponses=50"},
        {"", "searchForText=&numberOfResponses=50"},
    };
    for (const auto& c : cases) {
        // All three terms use the same path, so without the reset the second and third rounds
        // would find two and three requests instead of one.
        carrier.resetRequests();
        const auto outcome = run([this, &c](auto success, auto failure) {
            // Here the coordinate pair is latitude first, unlike the nearest query above. 55.6761
            // is narrowed to float and appears in the path as 55.676102.
            client.startGettingDKLocationWithSearchTerm(c.term, {55.6761, 12.5683}, success, failure);
        });
        EXPECT_TRUE(outcome.answer) << c.term;
        const auto requests = carrier.requests("/pickup/dk/location/55.676102/12.568300.json");
        ASSERT_EQ(requests.size(), 1u) << c.term;
        EXPECT_EQ(requests[0].rawQuery, c.rawQuery);
        // The raw query shows the encoding on the wire, where ø is the two UTF-8 bytes C3 B8; this
        // line shows that it decodes back to the term.
        EXPECT_EQ(requests[0].queryValue("searchForText"), c.term);
    }
}

TEST_F(RVNPickupPointAPIClientTest, aLookupByIdentifierAnswersOnePointAndAnUnknownOneFails) {
    const auto known = run([this](auto success, auto failure) { client.startGettingPickupPointWithID("100001", success, failure); });
    ASSERT_TRUE(known.answer);
    EXPECT_EQ((*known.answer)["pickupPoint"].size(), 1u);
    EXPECT_TRUE((*known.answer)["pickupPoint"][0].contains("specialOpeningHours"));
    const auto unknown = run([this](auto success, auto failure) { client.startGettingSEPickupPointWithID("999", success, failure); });
    EXPECT_FALSE(unknown.answer);
    ASSERT_TRUE(unknown.error);
    // The HTTP status reaches the caller through the error, so an unknown identifier can be told
    // from other failures.
    EXPECT_EQ(unknown.error->statusCode, 404);
}

TEST_F(RVNPickupPointAPIClientTest, aBodyThatIsNotJsonFails) {
    // The fault is placed on the Norwegian path because the method without a country suffix asks
    // there. The same identifier succeeds in the test above, so the broken body alone causes the
    // failure.
    carrier.addFault("/pickup/no/id/100001.json", sandbox::Fault{sandbox::Fault::Kind::MalformedBody});
    const auto outcome = run([this](auto success, auto failure) { client.startGettingPickupPointWithID("100001", success, failure); });
    EXPECT_FALSE(outcome.answer);
    ASSERT_TRUE(outcome.error);
}

}  // namespace
