/*
 * Exercises reverse geocoding at two levels: the parser that turns a JSON answer into a Placemark
 * or an Error, and a Geocoder asking a sandbox server over its configured URL. The fixture hides
 * the asynchronous callback behind reverse(), which runs the test queue until the work has settled
 * and hands back both callback arguments. The sandbox also counts the requests it receives and can
 * be told to break an answer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/geocoding/Geocoder.h"
#include "platform/geocoding/NominatimReverseAnswer.h"
#include "sandbox/CarrierSandbox.h"
#include "support/TestEnvironment.h"

namespace platform {
namespace {

using nlohmann::json;

// Both outcomes share one table: a set code means a Placemark is due, nullopt means an Error.
// Lower case is accepted and raised, so "no" gives "NO", while the three letters "nor", the number
// 47 and an address that is not an object are refused.
TEST(NominatimReverseAnswer, aCountryCodeIsRequiredAndNeverMadeUp) {
    const struct {
        json answer;
        std::optional<std::string> code;
    } cases[] = {
        {{{"address", {{"country_code", "no"}, {"country", "Norge"}, {"city", "Oslo"}}}}, "NO"},
        {{{"address", {{"country_code", "SE"}, {"village", "Ö"}}}}, "SE"},
        {{{"error", "Unable to geocode"}}, std::nullopt},
        {{{"address", {{"country", "Norge"}}}}, std::nullopt},
        {{{"address", {{"country_code", "nor"}}}}, std::nullopt},
        {{{"address", {{"country_code", 47}}}}, std::nullopt},
        {{{"address", "Oslo"}}, std::nullopt},
        {json::array(), std::nullopt},
        {json("text"), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = NominatimReverseAnswer::parse(c.answer);
        if (c.code) {
            ASSERT_TRUE(std::holds_alternative<Placemark>(parsed)) << c.answer.dump();
            EXPECT_EQ(std::get<Placemark>(parsed).isoCountryCode, c.code);
        } else {
            ASSERT_TRUE(std::holds_alternative<Error>(parsed)) << c.answer.dump();
            EXPECT_EQ(std::get<Error>(parsed).code, NominatimReverseAnswer::geocodeFoundNoResult);
        }
    }
}

class GeocoderTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;
    sandbox::CarrierSandbox carrier;
    Geocoder geocoder{carrier.settings()["reverseGeocodingURL"].get<std::string>()};

    struct Outcome {
        std::vector<Placemark> placemarks;
        std::optional<Error> error;
    };

    // The callback writes into a local by reference, so the queue has to settle before the return.
    // EXPECT is used because ASSERT cannot return from a function that yields a value.
    Outcome reverse(double latitude, double longitude) {
        Outcome outcome;
        geocoder.reverseGeocodeLocation({{latitude, longitude}, 10, 0}, [&outcome](const auto& placemarks, const auto& error) {
            outcome.placemarks = placemarks;
            outcome.error = error;
        });
        EXPECT_TRUE(test.queue().settle(20));
        return outcome;
    }
};

TEST_F(GeocoderTest, theSandboxNamesTheCountryOfATownsSurroundings) {
    const auto oslo = reverse(59.913868, 10.752245);
    ASSERT_EQ(oslo.placemarks.size(), 1u);
    EXPECT_EQ(oslo.placemarks[0].isoCountryCode, "NO");
    EXPECT_FALSE(oslo.error);
    const auto requests = carrier.requests("/nominatim/reverse");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("format"), "jsonv2");
    EXPECT_EQ(reverse(55.6761, 12.5683).placemarks.at(0).isoCountryCode, "DK");
}

TEST_F(GeocoderTest, farFromEveryTownOrOnAFaultItFails) {
    const auto ocean = reverse(-40, -140);
    EXPECT_TRUE(ocean.placemarks.empty());
    ASSERT_TRUE(ocean.error);
    // The ocean lookup failed on a well-formed request; the fault now spoils the answer for a
    // place near Oslo that would otherwise resolve.
    carrier.addFault("/nominatim/reverse", sandbox::Fault{sandbox::Fault::Kind::MalformedBody});
    const auto malformed = reverse(59.9, 10.7);
    EXPECT_TRUE(malformed.placemarks.empty());
    EXPECT_TRUE(malformed.error);
}

}  // namespace
}  // namespace platform
