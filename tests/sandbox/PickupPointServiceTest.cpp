/*
 * Queries the pickup point service over HTTP, by location and by identifier, and checks order,
 * caps, text search, opening hours and refusals. pointsOf turns an answer into its array of
 * points, and distanceOf reads the distance of one point as a number. The last test leaves HTTP
 * out and compares two catalogs built separately, because the identifiers and counts used by the
 * other tests rely on the data being the same on every run.
 */
#include <regex>
#include <set>

#include "SandboxTest.h"
#include "model/PickupPointCatalog.h"

namespace sandbox_test {
namespace {

using PickupPointServiceTest = SandboxTest;

// A JSON object without the pickupPoint member gives an empty array, so a missing list shows up as
// a wrong size.
nlohmann::json pointsOf(const httplib::Result& result) {
    return jsonOf(result).value("pickupPoint", nlohmann::json::array());
}

// The service sends distances as text, and they must be compared as numbers: as text, "10.2" would
// sort before "9.8".
double distanceOf(const nlohmann::json& point) {
    return std::stod(point.at("distanceInKm").get<std::string>());
}

TEST_F(PickupPointServiceTest, nearestPointsOfEachFamilyAreSortedByDistanceAndCapped) {
    // The last case asks from latitude 0, longitude 0, far from Norway, and still expects five
    // Norwegian points, so distance alone must not empty the answer.
    const struct {
        const char* family;
        const char* countryCode;
        const char* latitude;
        const char* longitude;
    } cases[] = {
        {"no", "NO", "59.913900", "10.752200"},
        {"dk", "DK", "55.676100", "12.568300"},
        {"se", "SE", "59.329300", "18.068600"},
        {"no", "NO", "0.000000", "0.000000"},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("/pickup/") + c.family + "/location/" + c.latitude +
                                 "/" + c.longitude + ".json?numberOfResponses=5";
        const auto answer = client.http().Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << path;
        const auto points = pointsOf(answer);
        ASSERT_EQ(points.size(), 5u) << path;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].value("countryCode", ""), c.countryCode) << path;
            // Exactly one decimal is required: "4.0" passes, while "4" and "4.05" do not.
            EXPECT_TRUE(
                std::regex_match(points[i].value("distanceInKm", ""), std::regex(R"(\d+\.\d)")));
            if (i > 0) {
                // Equal neighbours are allowed, since two points can share a distance once it is
                // given to one decimal.
                EXPECT_LE(distanceOf(points[i - 1]), distanceOf(points[i])) << path;
            }
        }
    }
}

TEST_F(PickupPointServiceTest, numberOfResponsesCapsTheAnswer) {
    // Getting exactly 50 needs at least that many Norwegian points, which the catalog test at the
    // end guards.
    for (const int count : {1, 50}) {
        const auto points = pointsOf(client.http().Get(
            "/pickup/no/location/59.9/10.75.json?numberOfResponses=" + std::to_string(count)));
        EXPECT_EQ(points.size(), static_cast<std::size_t>(count));
    }
}

TEST_F(PickupPointServiceTest, nearestPointIsCloseToTheTownAsked) {
    const auto points =
        pointsOf(client.http().Get("/pickup/se/location/57.7089/11.9746.json?numberOfResponses=1"));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].value("city", ""), "Göteborg");
    EXPECT_LT(distanceOf(points[0]), 10.0);
}

TEST_F(PickupPointServiceTest, searchForTextMatchesEveryWordWhateverTheCaseAndKeepsTheOrder) {
    // Queries are percent-encoded UTF-8 and the expected text is lower case: BOD%C3%98 is BODØ and
    // has to find bodø.
    const struct {
        const char* query;
        const char* expected;  // in the name, address, postal code or city of every result
    } cases[] = {
        {"storgata", "storgata"},
        {"STORGATA%20oslo", "oslo"},
        {"BOD%C3%98", "bodø"},
        {"%C3%A5lesund", "ålesund"},
    };
    for (const auto& c : cases) {
        const auto points = pointsOf(client.http().Get(
            std::string("/pickup/no/location/59.9/10.75.json?numberOfResponses=50&searchForText=") +
            c.query));
        // An empty list would pass the loop below without checking anything, so the test stops
        // here.
        ASSERT_FALSE(points.empty()) << c.query;
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::string text = points[i].value("name", "") + " " +
                               points[i].value("visitingAddress", "") + " " +
                               points[i].value("city", "");
            std::string lowered;
            for (std::size_t k = 0; k < text.size(); ++k) {
                const auto byte = static_cast<unsigned char>(text[k]);
                // Lowers the accented capitals by hand, as tolower works on single bytes. In
                // UTF-8, Ø is C3 98, and adding 0x20 to the second byte gives C3 B8, which is ø.
                // Second bytes from A0 up already belong to lower-case letters and are left to the
                // other branch.
                if (byte == 0xC3 && k + 1 < text.size() &&
                    static_cast<unsigned char>(text[k + 1]) < 0xA0) {
                    lowered += text[k];
                    // The increment steps over the second byte, so the loop does not treat it as a
                    // character of its own.
                    lowered += static_cast<char>(text[++k] + 0x20);
                } else {
                    lowered += static_cast<char>(std::tolower(byte));
                }
            }
            EXPECT_NE(lowered.find(c.expected), std::string::npos) << c.query << ": " << text;
            if (i > 0) {
                EXPECT_LE(distanceOf(points[i - 1]), distanceOf(points[i]));
            }
        }
    }
}

TEST_F(PickupPointServiceTest, emptySearchTextFindsTheSameAsNoSearch) {
    const auto plain =
        pointsOf(client.http().Get("/pickup/dk/location/56.16/10.2.json?numberOfResponses=8"));
    const auto empty = pointsOf(client.http().Get(
        "/pickup/dk/location/56.16/10.2.json?numberOfResponses=8&searchForText="));
    EXPECT_EQ(plain, empty);
    // Two empty lists would be equal as well, so the size is checked too.
    EXPECT_EQ(plain.size(), 8u);
}

TEST_F(PickupPointServiceTest, lookupByIdentifierCarriesTheSpecialAndTemporaryHours) {
    const auto answer = client.http().Get("/pickup/no/id/100001.json");
    ASSERT_EQ(answer->status, 200);
    const auto points = pointsOf(answer);
    ASSERT_EQ(points.size(), 1u);
    const auto& point = points[0];
    // The id has to be a JSON number and unitNumber a string with the same digits; value() throws
    // when the stored type does not fit the default.
    EXPECT_EQ(point.value("id", 0), 100001);
    EXPECT_EQ(point.value("unitNumber", ""), "100001");
    ASSERT_TRUE(point["specialOpeningHours"].is_array());
    EXPECT_FALSE(point["specialOpeningHours"].empty());
    EXPECT_TRUE(point["specialOpeningHours"][0].is_string());
    const auto& temporary = point["temporaryOpeningHours"].at(0);
    const std::regex isoDate(R"(\d{4}-\d{2}-\d{2})");
    EXPECT_TRUE(std::regex_match(temporary.value("fromDate", ""), isoDate));
    EXPECT_TRUE(std::regex_match(temporary.value("toDate", ""), isoDate));
    // With the year first and fixed widths, comparing the dates as text orders them by time. A
    // period of one day, with both dates equal, is allowed.
    EXPECT_LE(temporary.value("fromDate", ""), temporary.value("toDate", ""));
    ASSERT_FALSE(temporary["openingHours"].empty());
    for (const auto& day : temporary["openingHours"]) {
        EXPECT_TRUE(day["day"].is_string() && day["opening"].is_string() &&
                    day["closing"].is_string());
    }
    for (const char* language : {"Norwegian", "English", "Danish", "Swedish"}) {
        EXPECT_FALSE(point.value(std::string("openingHours") + language, "").empty()) << language;
    }
}

TEST_F(PickupPointServiceTest, pointsWithoutExtraHoursAnswerWithoutThoseMembers) {
    const auto point = pointsOf(client.http().Get("/pickup/se/id/300002.json")).at(0);
    // The members must be left out altogether; one that is null or an empty array would still
    // count as contained.
    EXPECT_FALSE(point.contains("specialOpeningHours"));
    EXPECT_FALSE(point.contains("temporaryOpeningHours"));
    EXPECT_EQ(point.value("countryCode", ""), "SE");
}

TEST_F(PickupPointServiceTest, unknownIdentifiersAndFamiliesAnswer404) {
    // 100001 exists in the Norwegian family, so asking for it under dk shows that a lookup stays
    // within its family. There is no fi family, for identifiers or for locations.
    for (const char* path : {"/pickup/no/id/999.json", "/pickup/no/id/abc.json",
                             "/pickup/dk/id/100001.json", "/pickup/no/id/-100001.json",
                             "/pickup/fi/id/100001.json", "/pickup/fi/location/60.1/24.9.json"}) {
        const auto answer = client.http().Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        EXPECT_TRUE(jsonOf(answer).is_object()) << path;
    }
}

TEST_F(PickupPointServiceTest, malformedLocationQueriesAreRefused) {
    // Latitude 91 lies just beyond the pole. The value 59.9x starts with a valid number, so it is
    // refused only if the whole text has to parse.
    for (const char* path :
         {"/pickup/no/location/north/10.75.json", "/pickup/no/location/91/10.json",
          "/pickup/no/location/59.9/10.75.json?numberOfResponses=0",
          "/pickup/no/location/59.9/10.75.json?numberOfResponses=many",
          "/pickup/no/location/59.9x/10.75.json"}) {
        EXPECT_EQ(client.http().Get(path)->status, 400) << path;
    }
}

TEST(PickupPointCatalogTest, dataSetHasAFewHundredPointsInThreeCountriesTheSameOnEveryRun) {
    const sandbox::PickupPointCatalog first;
    const sandbox::PickupPointCatalog second;
    EXPECT_GE(first.all().size(), 200u);
    EXPECT_LE(first.all().size(), 600u);
    std::map<std::string, int> perCountry;
    std::set<int> ids;
    for (std::size_t i = 0; i < first.all().size(); ++i) {
        const auto& a = first.all()[i];
        const auto& b = second.all()[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.latitude, b.latitude);
        // insert reports false for an id seen before. One set serves all countries, so ids must be
        // unique across the whole catalog.
        EXPECT_TRUE(ids.insert(a.id).second) << a.id;
        ++perCountry[a.countryCode];
    }
    EXPECT_EQ(perCountry.size(), 3u);
    for (const auto& [country, count] : perCountry) EXPECT_GE(count, 50) << country;
}

}  // namespace
}  // namespace sandbox_test
