/*
 * Checks how a pickup point is read from loosely typed JSON and how a whole answer becomes a list.
 * Single records go through pickupPointWithDictionary, which accepts numbers and numeric text for
 * some members and leaves others absent. PickupPointResults then filters the array of an answer
 * and sorts what remains by distance.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pickup/PickupPointResults.h"
#include "pickup/RVNPickupPoint.h"

namespace {

using nlohmann::json;

// A fraction is cut, not rounded, so 7.9 gives 7. Missing, null and unreadable identifiers all
// give 0, so 0 cannot be told apart from no identifier.
TEST(RVNPickupPoint, theIdentifierIsReadFromNumbersAndLeadingDigits) {
    const struct {
        json given;
        std::int64_t expected;
    } cases[] = {
        {{{"id", "123"}}, 123}, {{{"id", 123}}, 123}, {json::object(), 0}, {{{"id", "  42abc"}}, 42},
        {{{"id", "abc"}}, 0},   {{{"id", nullptr}}, 0}, {{{"id", 7.9}}, 7}, {{{"id", json::array()}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RVNPickupPoint::pickupPointWithDictionary(c.given)->ID, c.expected) << c.given.dump();
}

// Missing and null distances are absent, but a value that is present and unreadable becomes NaN.
// Neither 0.4 nor 1.3 has an exact binary form, so the printed text shows that the decimal digits
// survive.
TEST(RVNPickupPoint, distancesAreExactDecimals) {
    const struct {
        json given;
        const char* printed;  // nullptr: absent
    } cases[] = {
        {{{"distanceInKm", "0.4"}}, "0.4"}, {{{"distanceInKm", "1.3"}}, "1.3"}, {{{"distanceInKm", "far"}}, "NaN"},
        {json::object(), nullptr},          {{{"distanceInKm", nullptr}}, nullptr}, {{{"distanceInKm", 2.5}}, "2.5"},
        {{{"distanceInKm", true}}, "NaN"},
    };
    for (const auto& c : cases) {
        const auto point = RVNPickupPoint::pickupPointWithDictionary(c.given);
        if (!c.printed) {
            EXPECT_FALSE(point->distanceInKm) << c.given.dump();
        } else {
            ASSERT_TRUE(point->distanceInKm) << c.given.dump();
            EXPECT_EQ(point->distanceInKm->toString(), c.printed);
        }
    }
}

TEST(RVNPickupPoint, onlyTheTableMembersAreCopied) {
    // One coordinate is text and the other a number, since both forms must be read.
    const auto point = RVNPickupPoint::pickupPointWithDictionary(
        {{"name", "Kiwi"}, {"municipality", "Oslo"}, {"specialOpeningHours", {"24.12: stengt"}}, {"latitude", "59.9"}, {"longitude", 10.75}});
    EXPECT_EQ(point->name, "Kiwi");
    EXPECT_FALSE(point->muncipality) << "only \"muncipality\" fills the municipality";
    EXPECT_FALSE(point->address);
    EXPECT_EQ(point->ID, 0);
    EXPECT_DOUBLE_EQ(point->latitudeValue(), 59.9);
    EXPECT_DOUBLE_EQ(point->longitudeValue(), 10.75);
    const auto bare = RVNPickupPoint::pickupPointWithDictionary({{"name", "Kiwi"}});
    // A record without coordinates reads as latitude 0, not as an error.
    EXPECT_DOUBLE_EQ(bare->latitudeValue(), 0.0);
    EXPECT_EQ(RVNPickupPoint::pickupPointWithDictionary({{"muncipality", "Bærum"}})->muncipality, "Bærum");
    EXPECT_EQ(RVNPickupPoint::pickupPointWithDictionary({{"name", 5}})->name, std::nullopt) << "a member of another kind is absent";
}

TEST(PickupPointResults, badAnswersGiveNoPointsAndSortingPutsMissingDistancesLast) {
    for (const json& answer : {json::array(), json("text"), json::object(), json{{"pickupPoint", "x"}}, json{{"pickupPoint", nullptr}}}) {
        EXPECT_TRUE(PickupPointResults::fromAnswer(answer).empty()) << answer.dump();
        EXPECT_EQ(PickupPointResults::lastFromAnswer(answer), nullptr);
    }
    // Of eight elements five survive: the number, the text and the point with latitude 1e300 are
    // dropped. Distances compare as numbers, so 9.99 comes before 10.5, which a text comparison
    // would reverse. The point with no distance and the one with NaN both go after the real
    // distances.
    const json answer = {{"pickupPoint",
                          {{{"name", "far"}, {"distanceInKm", "10.5"}}, 7, "text", {{"name", "none"}},
                           {{"name", "near"}, {"distanceInKm", "0.4"}}, {{"name", "off the globe"}, {"latitude", 1e300}},
                           {{"name", "nan"}, {"distanceInKm", "x"}}, {{"name", "mid"}, {"distanceInKm", "9.99"}}}}};
    const auto sorted = PickupPointResults::sortedByDistance(PickupPointResults::fromAnswer(answer));
    std::vector<std::string> names;
    for (const auto& annotation : sorted) names.push_back(annotation->title());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "mid", "far", "none", "nan"}));
    // The last point is the last in the answer's own order, with no sorting by distance.
    EXPECT_EQ(PickupPointResults::lastFromAnswer({{"pickupPoint", {{{"name", "first"}}, {{"name", "second"}}}}})->title(), "second");
}

}  // namespace
