/*
 * Saves lists of geofencing records to an archive file and reads them back, covering order,
 * lookup, file permissions, damaged content and failed writes. Most tests go through the static
 * functions of GeofencingPackage, which work on the archive in the current environment's data
 * directory, while the fixture reads and writes the same file directly to plant bad bytes or
 * inspect the result. Log lines are captured through an observer, so that a test can check that a
 * failure was reported.
 */
#include "notifications/GeofencingArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "notifications/GeofencingPackage.h"
#include "services/DebugLog.h"
#include "support/TestEnvironment.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct GeofencingArchiveTest : ::testing::Test {
    GeofencingArchiveTest() {
        // The log is shared by the whole process and the callback holds a pointer to this fixture,
        // so the destructor has to remove it again.
        DebugLog::shared().setObserver([this](const std::string& line) { debugLines.push_back(line); });
    }
    // The body of a destructor runs before the members are destroyed, so the observer is gone
    // before debugLines is.
    ~GeofencingArchiveTest() override { DebugLog::shared().setObserver(nullptr); }

    std::filesystem::path dataDirectory() { return test.environment().dataDirectory(); }
    std::filesystem::path archivePath() { return dataDirectory() / "geofencing.archive"; }

    void writeArchive(const std::string& bytes) {
        // Binary and truncating, so exactly the given bytes make up the file, including zero bytes
        // and an empty content.
        std::ofstream out(archivePath(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string readArchive() {
        std::ifstream in(archivePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Directory iteration has no fixed order, so a caller that expects several names must not rely
    // on their sequence.
    std::vector<std::string> dataFiles() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDirectory())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    testing_support::TestEnvironment test;
    std::vector<std::string> debugLines;
    const GeofencingPackage oslo{59.91, 10.75, "100001", {"uk-A", "uk-B"}, 150};
    const GeofencingPackage trondheim{63.43, 10.39, "100002", {"uk-C"}, 75.5};
};

TEST_F(GeofencingArchiveTest, savedListReadsBackInOrderWithAllFiveValues) {
    // Exercises what a text format can lose: non-ASCII letters, embedded quotes, negative
    // coordinates and an empty key beside a filled one.
    const GeofencingPackage unicode{-33.9, 151.2, "Ø-lokasjon \"1\"", {"nøkkel", ""}, 0.25};
    GeofencingPackage::persistentSave({oslo, trondheim, unicode});
    EXPECT_THAT(GeofencingPackage::allStoredGeofencingPackages(),
                testing::Optional(ElementsAre(oslo, trondheim, unicode)));
}

// No archive gives no value, while a saved empty list gives a value holding nothing. A lookup
// finds nothing in either case.
TEST_F(GeofencingArchiveTest, anEmptyListIsNotTheSameAsNoArchive) {
    EXPECT_FALSE(GeofencingPackage::allStoredGeofencingPackages());
    EXPECT_FALSE(GeofencingPackage::geofencingPackageWithLocationId("100001"));
    GeofencingPackage::persistentSave({});
    EXPECT_THAT(GeofencingPackage::allStoredGeofencingPackages(), testing::Optional(IsEmpty()));
    EXPECT_FALSE(GeofencingPackage::geofencingPackageWithLocationId("100001"));
}

TEST_F(GeofencingArchiveTest, lookupIsExactCaseSensitiveAndTakesTheFirstMatch) {
    const GeofencingPackage upper{1, 2, "ABC", {"k1"}, 3};
    const GeofencingPackage lower{4, 5, "abc", {"k2"}, 6};
    // Shares its id with the first record, so finding "ABC" must return the one with key k1 and
    // not this one with k3.
    const GeofencingPackage secondUpper{7, 8, "ABC", {"k3"}, 9};
    GeofencingPackage::persistentSave({upper, lower, secondUpper});
    EXPECT_EQ(GeofencingPackage::geofencingPackageWithLocationId("abc"), lower);
    EXPECT_EQ(GeofencingPackage::geofencingPackageWithLocationId("ABC"), upper);
    EXPECT_FALSE(GeofencingPackage::geofencingPackageWithLocationId("Abc"));
    // The trailing space matters: ids are compared as they stand, without trimming.
    EXPECT_FALSE(GeofencingPackage::geofencingPackageWithLocationId("ABC "));
    EXPECT_FALSE(GeofencingPackage::geofencingPackageWithLocationId(""));
}

TEST_F(GeofencingArchiveTest, saveReplacesTheWholeFileAtomicallyAndPrivately) {
    GeofencingPackage::persistentSave({oslo, trondheim});
    GeofencingPackage::persistentSave({trondheim});
    EXPECT_THAT(dataFiles(), ElementsAre("geofencing.archive")) << "no temporary file is left behind";
    // The mask keeps the permission bits and drops the file type, leaving read and write for the
    // owner alone.
    struct stat status {};
    ASSERT_EQ(::stat(archivePath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const auto archive = nlohmann::json::parse(readArchive());
    // The file holds one object whose "root" member is the array of records. Only the second
    // save's record is in it, so saving replaces the list and does not append.
    EXPECT_EQ(archive, nlohmann::json({{"root", {trondheim.encodeWithCoder()}}}));
    EXPECT_THAT(GeofencingPackage::allStoredGeofencingPackages(), testing::Optional(ElementsAre(trondheim)));
}

TEST_F(GeofencingArchiveTest, unreadableArchiveReadsAsNoneIsSetAsideAndCanBeRewritten) {
    // Covers text that is not JSON, an empty file, JSON of the wrong shape and raw bytes. The last
    // string is given its length of 4 because it contains a zero byte, where a plain literal would
    // end.
    const std::string contents[] = {"not json", "", "[1, 2]", R"({"root": 5})", R"({"records": []})",
                                    std::string("\xff\xfe\0{", 4)};
    for (const auto& bytes : contents) {
        writeArchive(bytes);
        // Cleared for each content, so the log line checked below must come from this read.
        debugLines.clear();
        EXPECT_FALSE(GeofencingPackage::allStoredGeofencingPackages()) << bytes;
        // Reading moves the bad file to another name instead of deleting it, which keeps its bytes
        // and frees the path for the next save.
        EXPECT_FALSE(std::filesystem::exists(archivePath())) << bytes;
        const auto files = dataFiles();
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const std::string& name) {
            return name.starts_with("geofencing.archive.corrupt-");
        })) << bytes;
        ASSERT_FALSE(debugLines.empty()) << bytes;
        EXPECT_NE(debugLines.back().find("geofencing.archive"), std::string::npos) << debugLines.back();
        GeofencingPackage::persistentSave({oslo});
        EXPECT_THAT(GeofencingPackage::allStoredGeofencingPackages(), testing::Optional(ElementsAre(oslo)));
        std::filesystem::remove(archivePath());
    }
}

TEST_F(GeofencingArchiveTest, recordsWithoutLocationIdAreSkippedAndOthersKeepTheirDefaults) {
    // Of four entries two survive: the first has no location id and the third is not an object. L1
    // has no keys and gets a list with one empty key, while L2 has no numbers and gets 0 for both
    // coordinates and the radius. One bad entry does not spoil the rest.
    writeArchive(R"({"root": [
        {"latitude": 1, "longitude": 2, "packageUserKeys": ["x"], "radiusInMeter": 3},
        {"locationId": "L1", "latitude": 59.91, "longitude": 10.75, "radiusInMeter": 150},
        "not a record",
        {"locationId": "L2", "packageUserKeys": ["a", "b"]}
    ]})");
    EXPECT_THAT(GeofencingPackage::allStoredGeofencingPackages(),
                testing::Optional(ElementsAre(GeofencingPackage(59.91, 10.75, "L1", {""}, 150),
                                              GeofencingPackage(0, 0, "L2", {"a", "b"}, 0))));
}

TEST_F(GeofencingArchiveTest, archiveLivesInTheCurrentEnvironmentsDataDirectory) {
    GeofencingPackage::persistentSave({oslo});
    EXPECT_EQ(GeofencingArchive::inDataDirectory().path(), archivePath());
    EXPECT_TRUE(std::filesystem::exists(archivePath()));
    {
        // A second environment becomes the current one for this block, and its data directory has
        // no archive. When the block ends the first is current again and its list is still there.
        testing_support::TestEnvironment other;
        EXPECT_FALSE(GeofencingPackage::allStoredGeofencingPackages());
    }
    EXPECT_THAT(GeofencingPackage::allStoredGeofencingPackages(), testing::Optional(ElementsAre(oslo)));
}

TEST_F(GeofencingArchiveTest, writeThatCannotReplaceTheFileIsReportedAndLeavesItInPlace) {
    const auto blocker = dataDirectory() / "blocked";
    // The inner directory keeps the target from being empty, so it cannot be replaced as an empty
    // directory might be.
    std::filesystem::create_directories(blocker / "geofencing.archive" / "inside");
    // A directory in the archive's place cannot be replaced by a file.
    const GeofencingArchive blocked(blocker / "geofencing.archive");
    debugLines.clear();
    EXPECT_FALSE(blocked.save({trondheim}));
    ASSERT_FALSE(debugLines.empty());
    EXPECT_NE(debugLines.back().find("could not save"), std::string::npos) << debugLines.back();
    // The failed save must leave what stood at the path untouched, down to its content.
    EXPECT_TRUE(std::filesystem::is_directory(blocker / "geofencing.archive" / "inside"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(blocker)) left.push_back(entry.path().filename());
    EXPECT_THAT(left, ElementsAre("geofencing.archive")) << "the temporary file is removed";
}

}  // namespace
