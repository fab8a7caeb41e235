/*
 * Runs one shared contract against the memory and the file keychain, then tests what only the file
 * one has: permissions, persistence, recovery from a corrupt file and failed writes. The
 * persistence tests write through one FileKeychain and read through a second one on the same
 * directory, so the answer has to come from disk. Log lines are collected by Reports, and the
 * tests check that stored values do not leak into them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "StoreTestFiles.h"
#include "platform/FileKeychain.h"
#include "platform/MemoryKeychain.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using store_test::filesStartingWith;
using store_test::permissions;
using store_test::readText;
using store_test::writeText;

// The explicit length keeps the leading NUL from ending the string. The other bytes include a
// quote, a backslash, a newline and values that are not UTF-8, which a JSON file cannot hold
// unencoded.
const std::string binarySecret("\x00\xff\x01\"\\\n\x80secret", 12);

// The contract every back end keeps.
class KeychainContract : public testing::TestWithParam<std::string> {
protected:
    // The parameter picks the back end, and any value but "file" gives the memory one. A new back
    // end therefore needs its own branch here as well as its name in the instantiation below.
    void SetUp() override {
        if (GetParam() == "file") {
            keychain_ = std::make_unique<FileKeychain>(dir_.path() / "keys");
        } else {
            keychain_ = std::make_unique<MemoryKeychain>();
        }
    }
    Keychain& keychain() { return *keychain_; }

private:
    testing_support::TempDir dir_;
    // Declared after dir_ so that it is destroyed first, while the directory object it works in
    // still exists.
    std::unique_ptr<Keychain> keychain_;
};

TEST_P(KeychainContract, storesAnyBytesAndReadsThemBack) {
    ASSERT_TRUE(keychain().setData("oAuth", binarySecret));
    ASSERT_TRUE(keychain().setData("empty", ""));
    EXPECT_EQ(keychain().data("oAuth"), binarySecret);
    // An empty value is stored as a value: reading it gives an empty string, whereas a key that
    // was not set gives nullopt.
    EXPECT_EQ(keychain().data("empty"), "");
    EXPECT_EQ(keychain().data("missing"), std::nullopt);
}

TEST_P(KeychainContract, laterValueReplacesTheEarlierOne) {
    ASSERT_TRUE(keychain().setData("k", "one"));
    ASSERT_TRUE(keychain().setData("k", "two"));
    EXPECT_EQ(keychain().data("k"), "two");
}

TEST_P(KeychainContract, removeDropsOneKeyAndRemoveAllEveryKey) {
    ASSERT_TRUE(keychain().setData("a", "1"));
    ASSERT_TRUE(keychain().setData("b", "2"));
    ASSERT_TRUE(keychain().setData("c", "3"));
    EXPECT_TRUE(keychain().remove("a"));
    // Removing an absent key counts as success, so callers need not check for it first.
    EXPECT_TRUE(keychain().remove("never-there"));
    EXPECT_EQ(keychain().data("a"), std::nullopt);
    EXPECT_EQ(keychain().data("b"), "2");
    EXPECT_TRUE(keychain().removeAll());
    EXPECT_EQ(keychain().data("b"), std::nullopt);
    EXPECT_EQ(keychain().data("c"), std::nullopt);
}

// The parameter doubles as the test name's suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BackEnds, KeychainContract, testing::Values("memory", "file"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Collects log lines. The logger captures this object's address, so a Reports must be declared
// before the keychain that uses it and must not be moved meanwhile.
struct Reports {
    std::vector<std::string> lines;
    FileKeychain::Logger logger() {
        return [this](std::string line) { lines.push_back(std::move(line)); };
    }
};

TEST(FileKeychain, createsAPrivateDirectoryAndAPrivateFileWhateverTheUmask) {
    testing_support::TempDir dir;
    const auto keys = dir.path() / "deep" / "keys";
    // With a umask of 0 the system masks nothing out of the requested modes, so 0700 and 0600 can
    // only come from the keychain's own choice.
    store_test::ScopedUmask openMask(0);
    FileKeychain keychain(keys);
    ASSERT_TRUE(keychain.setData("k", "v"));
    EXPECT_EQ(permissions(keys), 0700u);
    EXPECT_EQ(keychain.file(), keys / "keychain.json");
    EXPECT_EQ(permissions(keychain.file()), 0600u);
}

TEST(FileKeychain, existingDirectoryOpenToOthersIsReportedAndStillUsed) {
    testing_support::TempDir dir;
    const auto keys = dir.path() / "keys";
    std::filesystem::create_directory(keys);
    ::chmod(keys.c_str(), 0755);
    Reports reports;
    FileKeychain keychain(keys, reports.logger());
    // The assertion stops the test on a wrong count, because the next line indexes the first
    // report.
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_NE(reports.lines[0].find("accessible to other users"), std::string::npos);
    EXPECT_TRUE(keychain.setData("k", "v"));
}

TEST(FileKeychain, valuesSurviveAReloadAndAreNotStoredInTheClear) {
    testing_support::TempDir dir;
    {
        // The inner scope destroys this keychain before the file is examined and loaded again.
        FileKeychain keychain(dir.path());
        ASSERT_TRUE(keychain.setData("oAuthToken", binarySecret));
        ASSERT_TRUE(keychain.setData("other", "plain-secret-text"));
        ASSERT_TRUE(keychain.remove("other"));
    }
    const std::string stored = readText(dir.path() / "keychain.json");
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    FileKeychain reloaded(dir.path());
    EXPECT_EQ(reloaded.data("oAuthToken"), binarySecret);
    EXPECT_EQ(reloaded.data("other"), std::nullopt);
}

TEST(FileKeychain, removeAllIsPersisted) {
    testing_support::TempDir dir;
    {
        FileKeychain keychain(dir.path());
        ASSERT_TRUE(keychain.setData("a", "1"));
        ASSERT_TRUE(keychain.removeAll());
    }
    EXPECT_EQ(FileKeychain(dir.path()).data("a"), std::nullopt);
}

// Each broken content must lead to the same outcome: no value, one report, and the old file
// renamed and not deleted. The keychain must also stay usable, so a new value can be stored and
// read back by another instance.
TEST(FileKeychain, corruptFileIsMovedAsideAndReportedWithoutItsContent) {
    const char* corruptContents[] = {
        R"({"oAuthToken": "c2VjcmV0LXRv)",          // torn
        R"({"oAuthToken": "not base64 secret!"})",  // value outside the alphabet
        R"({"oAuthToken": 42})",                    // not text
        R"(["secret"])",                            // not an object
    };
    for (const char* corrupt : corruptContents) {
        SCOPED_TRACE(corrupt);
        testing_support::TempDir dir;
        writeText(dir.path() / "keychain.json", corrupt);
        Reports reports;
        FileKeychain keychain(dir.path(), reports.logger());
        EXPECT_EQ(keychain.data("oAuthToken"), std::nullopt);
        ASSERT_EQ(reports.lines.size(), 1u);
        EXPECT_EQ(reports.lines[0].find("secret"), std::string::npos) << reports.lines[0];
        // "c2VjcmV0" is base64 for "secret". Checking both forms catches a report that quotes the
        // raw file as well as one that quotes a decoded value.
        EXPECT_EQ(reports.lines[0].find("c2VjcmV0"), std::string::npos) << reports.lines[0];
        EXPECT_EQ(filesStartingWith(dir.path(), "keychain.json.corrupt-").size(), 1u);

        ASSERT_TRUE(keychain.setData("oAuthToken", "fresh"));
        EXPECT_EQ(FileKeychain(dir.path()).data("oAuthToken"), "fresh");
    }
}

TEST(FileKeychain, failedWriteKeepsThePreviousValue) {
    testing_support::TempDir dir;
    const auto keys = dir.path() / "keys";
    Reports reports;
    FileKeychain keychain(keys, reports.logger());
    ASSERT_TRUE(keychain.setData("k", "old-secret"));
    std::filesystem::remove_all(keys);
    // A plain file in place of the directory makes writes below it fail even for root, which a
    // change of permissions would not do.
    writeText(keys, "a file where the directory was");

    EXPECT_FALSE(keychain.setData("k", "new-secret"));
    EXPECT_FALSE(keychain.remove("k"));
    // The file is gone by now, so this answer comes from memory. It shows that neither the failed
    // write nor the failed removal changed the value held there.
    EXPECT_EQ(keychain.data("k"), "old-secret");
    ASSERT_FALSE(reports.lines.empty());
    for (const auto& line : reports.lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST(FileKeychain, staleTemporaryFileIsRemovedAndTheStoredValueKept) {
    testing_support::TempDir dir;
    { ASSERT_TRUE(FileKeychain(dir.path()).setData("k", "v")); }
    // Half-written JSON under a temporary name, as a write that was killed midway would leave it.
    // Opening the keychain must delete it and must not read it in place of the real file.
    writeText(dir.path() / "keychain.json.tmp-00ff00ff00ff00ff", "{\"k\":");
    FileKeychain keychain(dir.path());
    EXPECT_EQ(keychain.data("k"), "v");
    EXPECT_TRUE(filesStartingWith(dir.path(), "keychain.json.tmp-").empty());
}

}  // namespace
}  // namespace platform
