/*
 * Tests the clean-up of temporary files left by writes that were killed midway. Both tests lay out
 * the same directory of real, stale and lookalike files, run the sweep, and compare the files that
 * remain with one expected set. The first test sweeps by constructing an Environment on the
 * directory, the second by calling AtomicFile directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "StoreTestFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Environment.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using store_test::readText;
using store_test::writeText;

// Paths are relative to dir, so the result does not depend on where the temporary directory lies.
// Directories are left out, so the emptied Keychain directory does not show up.
std::set<std::string> filesBelow(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) names.insert(std::filesystem::relative(entry.path(), dir).string());
    }
    return names;
}

// Killed writes of the settings, the keychain and the geofencing archive, beside files that
// only look alike.
void leaveKilledWrites(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Keychain");
    // A finished file beside its own stale temporaries, which must survive with its content
    // unchanged.
    writeText(dir / "geofencing.archive", "{\"root\": []}");
    for (const char* stale : {"geofencing.archive.tmp-0123456789abcdef", "geofencing.archive.tmp-fedcba9876543210",
                              "Preferences.json.tmp-00ff00ff00ff00ff", "Keychain/keychain.json.tmp-a1b2c3d4e5f60718"}) {
        writeText(dir / stale, "{\"half\":");
    }
    // A stale name ends in ".tmp-" and exactly sixteen lowercase hex digits. These miss by a word
    // in place of digits, uppercase letters, 15 digits, 17 digits, and a further extension.
    for (const char* kept : {"notes.tmp-keep", "report.tmp-0123456789ABCDEF", "short.tmp-0123456789abcde",
                             "long.tmp-0123456789abcdef0", "a.tmp-0123456789abcdef.txt"}) {
        writeText(dir / kept, "mine");
    }
}

const std::set<std::string> keptFiles = {"geofencing.archive",        "notes.tmp-keep",
                                         "report.tmp-0123456789ABCDEF", "short.tmp-0123456789abcde",
                                         "long.tmp-0123456789abcdef0",  "a.tmp-0123456789abcdef.txt"};

TEST(StaleTemporaries, startingOnADataDirectoryRemovesEveryKilledWriteAndNothingElse) {
    testing_support::TempDir dir;
    leaveKilledWrites(dir.path());
    Environment::Options options;
    options.dataDir = dir.path();
    Environment environment(std::move(options));
    // Comparing whole sets catches a file deleted by mistake as well as one left behind or newly
    // created at start-up.
    EXPECT_EQ(filesBelow(dir.path()), keptFiles);
    EXPECT_EQ(readText(dir.path() / "geofencing.archive"), "{\"root\": []}");
}

TEST(StaleTemporaries, directorySweepReachesSubdirectoriesAndToleratesAMissingOne) {
    testing_support::TempDir dir;
    leaveKilledWrites(dir.path());
    AtomicFile::removeStaleTemporariesIn(dir.path());
    EXPECT_EQ(filesBelow(dir.path()), keptFiles);
    // There is no result to check: the test passes if sweeping a missing directory does not throw.
    AtomicFile::removeStaleTemporariesIn(dir.path() / "missing");
}

}  // namespace
}  // namespace platform
