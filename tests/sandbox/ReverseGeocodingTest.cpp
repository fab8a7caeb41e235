/*
 * Asks the reverse geocoding service about coordinates and checks its three kinds of answer: a
 * place with a country code, an error inside a 200 when no town is near, and a 400 for a request
 * it cannot use.
 */
#include "SandboxTest.h"

namespace sandbox_test {
namespace {

using ReverseGeocodingTest = SandboxTest;

TEST_F(ReverseGeocodingTest, answersTheCountryCodeOfTheNearestTown) {
    // The points 55.68, 12.57 and 55.60, 13.00 face each other across the strait between Denmark
    // and Sweden, so a coarse split by area could mix them up.
    const struct {
        const char* latitude;
        const char* longitude;
        const char* countryCode;
    } cases[] = {
        {"59.91", "10.75", "no"}, {"69.65", "18.96", "no"}, {"55.68", "12.57", "dk"},
        {"57.05", "9.92", "dk"},  {"59.33", "18.07", "se"}, {"55.60", "13.00", "se"},
        {"53.55", "9.99", "de"},  {"60.17", "24.94", "fi"},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("/nominatim/reverse?format=jsonv2&lat=") + c.latitude +
                                 "&lon=" + c.longitude + "&zoom=10&addressdetails=1";
        const auto answer = client.http().Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        const auto place = jsonOf(answer);
        EXPECT_EQ(place["address"].value("country_code", ""), c.countryCode) << path;
        EXPECT_TRUE(place["lat"].is_string()) << path;
        EXPECT_FALSE(place.value("display_name", "").empty()) << path;
    }
}

TEST_F(ReverseGeocodingTest, farFromEveryTownAnswersUnableToGeocode) {
    const auto answer = client.http().Get("/nominatim/reverse?format=jsonv2&lat=40&lon=-40");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // The whole object is compared, so an extra member fails too. Here error is a plain string,
    // while the refusals below carry an object.
    EXPECT_EQ(jsonOf(answer), (nlohmann::json{{"error", "Unable to geocode"}}));
}

TEST_F(ReverseGeocodingTest, unsupportedFormatsAndMissingCoordinatesAreRefused) {
    // In turn: no format, an unsupported format, no latitude, and a latitude beyond 90.
    for (const char* path :
         {"/nominatim/reverse?lat=59.9&lon=10.7", "/nominatim/reverse?format=xml&lat=59.9&lon=10.7",
          "/nominatim/reverse?format=jsonv2&lon=10.7",
          "/nominatim/reverse?format=jsonv2&lat=95&lon=10.7"}) {
        const auto answer = client.http().Get(path);
        EXPECT_EQ(answer->status, 400) << path;
        EXPECT_TRUE(jsonOf(answer)["error"].is_object()) << path;
    }
}

}  // namespace
}  // namespace sandbox_test
