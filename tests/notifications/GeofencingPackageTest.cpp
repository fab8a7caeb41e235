/*
 * Builds geofencing records from two JSON forms and checks what each accepts. The service form is
 * strict: one missing or wrongly typed value means no record at all. The archived form is lenient,
 * and only the location id is required there, with defaults filling in for the rest. Tests of the
 * service form start from one complete sample object and change a single part of it, so a
 * rejection can be traced to that change.
 */
#include "notifications/GeofencingPackage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing::ElementsAre;

// A complete service object. Coordinates are text while the radius is a number, and each user key
// sits in an object of its own. The last two members are extra and do not become part of a record.
nlohmann::json attributes() {
    return {{"latitude", "59.91"},
            {"longitude", "10.75"},
            {"locationId", "100001"},
            {"packageUserKeys", {{{"key", "A"}}, {{"key", "B"}}}},
            {"radiusInMeter", 150},
            {"packageNumber", 2},
            {"name", "Kiosk"}};
}

TEST(GeofencingPackageTest, serviceObjectBecomesARecordWithItsFiveValues) {
    const auto package = GeofencingPackage::initWithAttributes(attributes());
    ASSERT_TRUE(package);
    EXPECT_DOUBLE_EQ(package->latitude(), 59.91);
    EXPECT_DOUBLE_EQ(package->longitude(), 10.75);
    EXPECT_EQ(package->locationId(), "100001");
    EXPECT_THAT(package->packageUserKeys(), ElementsAre("A", "B"));
    EXPECT_DOUBLE_EQ(package->radius(), 150);
    EXPECT_EQ(package->coordinate(), (GeofencingPackage::Coordinate{59.91, 10.75}));
    // The archived form is written from the record's own values, so extra members of the service
    // object are dropped.
    EXPECT_FALSE(package->encodeWithCoder().contains("packageNumber"));
}

TEST(GeofencingPackageTest, coordinateTextsAreReadByTheirLeadingNumber) {
    struct Case {
        const char* latitude;
        double value;
    };
    // Leading space is skipped and reading stops at the first character that cannot belong to the
    // number: " 63.43xyz" gives 63.43. Text without a number gives 0 and still makes a record,
    // unlike a coordinate of the wrong type.
    for (const auto& c : {Case{"letters", 0}, Case{" 63.43xyz", 63.43}, Case{"-33.9", -33.9}, Case{"", 0}}) {
        auto object = attributes();
        object["latitude"] = c.latitude;
        object["longitude"] = c.latitude;
        const auto package = GeofencingPackage::initWithAttributes(object);
        ASSERT_TRUE(package) << c.latitude;
        EXPECT_DOUBLE_EQ(package->latitude(), c.value) << c.latitude;
        EXPECT_DOUBLE_EQ(package->longitude(), c.value) << c.latitude;
    }
}

TEST(GeofencingPackageTest, unusableObjectsMakeNoRecord) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
    };
    // The types are not interchangeable in either direction: a radius must not be text and a
    // latitude must not be a number. The three entry cases append a bad element after the valid
    // keys A and B, so one bad entry rejects the whole object instead of being skipped.
    const Case cases[] = {
        {"radius as digits text", [](auto& o) { o["radiusInMeter"] = "150"; }},
        {"radius missing", [](auto& o) { o.erase("radiusInMeter"); }},
        {"radius true", [](auto& o) { o["radiusInMeter"] = true; }},
        {"latitude as number", [](auto& o) { o["latitude"] = 59.91; }},
        {"longitude missing", [](auto& o) { o.erase("longitude"); }},
        {"location id as number", [](auto& o) { o["locationId"] = 100001; }},
        {"location id null", [](auto& o) { o["locationId"] = nullptr; }},
        {"keys missing", [](auto& o) { o.erase("packageUserKeys"); }},
        {"keys an object", [](auto& o) { o["packageUserKeys"] = {{"key", "A"}}; }},
        {"entry without key", [](auto& o) { o["packageUserKeys"].push_back({{"userKey", "C"}}); }},
        {"entry key a number", [](auto& o) { o["packageUserKeys"].push_back({{"key", 3}}); }},
        {"entry a text", [](auto& o) { o["packageUserKeys"].push_back("C"); }},
        {"not an object", [](auto& o) { o = nlohmann::json::array({o}); }},
    };
    for (const auto& c : cases) {
        // A fresh sample for each case, so changes do not pile up.
        auto object = attributes();
        c.change(object);
        EXPECT_FALSE(GeofencingPackage::initWithAttributes(object)) << c.name;
    }
}

TEST(GeofencingPackageTest, emptyKeyListIsARecordWithoutKeys) {
    auto object = attributes();
    // An empty array differs from a missing one: the list is present and valid, so the record is
    // made with no keys.
    object["packageUserKeys"] = nlohmann::json::array();
    const auto package = GeofencingPackage::initWithAttributes(object);
    ASSERT_TRUE(package);
    EXPECT_TRUE(package->packageUserKeys().empty());
}

TEST(GeofencingPackageTest, archivedFormUsesTheServiceRadiusKeyAndReadsBack) {
    const GeofencingPackage package(59.91, 10.75, "100001", {"A", "B"}, 150.5);
    const nlohmann::json archived = package.encodeWithCoder();
    // Here coordinates are numbers and keys are plain texts, unlike the service form, so the two
    // forms need separate readers.
    EXPECT_EQ(archived, nlohmann::json({{"latitude", 59.91},
                                        {"longitude", 10.75},
                                        {"locationId", "100001"},
                                        {"packageUserKeys", {"A", "B"}},
                                        {"radiusInMeter", 150.5}}));
    EXPECT_EQ(GeofencingPackage::initWithCoder(archived), package);
}

TEST(GeofencingPackageTest, archivedRecordsFillWhatIsMissing) {
    struct Case {
        const char* name;
        nlohmann::json archived;
        std::optional<GeofencingPackage> expected;
    };
    // A number that is missing or has the wrong type becomes 0. Keys are taken as a whole: in the
    // list "A", 1 the second element is no text, so "A" is lost too and a single empty key takes
    // the list's place. Without a text location id there is no record, whatever else is given.
    const Case cases[] = {
        {"no keys", {{"locationId", "L"}, {"latitude", 1.0}, {"longitude", 2.0}, {"radiusInMeter", 3.0}},
         GeofencingPackage(1, 2, "L", {""}, 3)},
        {"keys not texts", {{"locationId", "L"}, {"packageUserKeys", {"A", 1}}}, GeofencingPackage(0, 0, "L", {""}, 0)},
        {"keys a text", {{"locationId", "L"}, {"packageUserKeys", "A"}}, GeofencingPackage(0, 0, "L", {""}, 0)},
        {"numbers as texts", {{"locationId", "L"}, {"latitude", "1"}, {"packageUserKeys", {"A"}}},
         GeofencingPackage(0, 0, "L", {"A"}, 0)},
        {"no location id", {{"latitude", 1.0}, {"packageUserKeys", {"A"}}}, std::nullopt},
        {"location id a number", {{"locationId", 5}}, std::nullopt},
        {"not an object", nlohmann::json::array({"L"}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(GeofencingPackage::initWithCoder(c.archived), c.expected) << c.name;
}

}  // namespace
