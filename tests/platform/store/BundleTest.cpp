/*
 * Writes resource directories to a temporary folder and opens bundles on them, checking the info
 * dictionary and the resource lookup. A bundle takes its dictionary from Info.plist, lays
 * in-memory overrides over it, and reports a missing or unusable file through an error text next
 * to an empty dictionary. Lookup joins name, extension and directory to a path and returns nothing
 * for absent files, directories and names that point elsewhere. The tests write their files before
 * they create the bundle.
 */
#include "platform/Bundle.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include "StoreTestFiles.h"
#include "support/TempDir.h"
#include "BuildPaths.h"

namespace platform {
namespace {

using store_test::writeText;

// Holds the same three entries as binaryInfo(), so one set of expectations fits both forms.
const std::string infoXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
    <key>CFBundleIdentifier</key><string>org.example.app</string>
    <key>CFBundleVersion</key><string>7</string>
    <key>configFilename</key><string>MainConfig</string>
</dict></plist>
)";

// Builds the dictionary with libplist. Each value node passes to the dictionary when it is set, so
// freeing the root frees them all.
std::string binaryInfo() {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "CFBundleIdentifier", plist_new_string("org.example.app"));
    plist_dict_set_item(root, "CFBundleVersion", plist_new_string("7"));
    plist_dict_set_item(root, "configFilename", plist_new_string("MainConfig"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // Copied with its length, because binary data may contain zero bytes that would end a C string
    // early. The copy must be made before the buffer is freed.
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return binary;
}

// Keeps the resources one level below the temporary folder, so that tests can place files outside
// the resources and still have them cleaned up.
class BundleTest : public testing::Test {
protected:
    std::filesystem::path resources() const { return dir_.path() / "resources"; }
    void SetUp() override { std::filesystem::create_directories(resources() / "strings"); }

private:
    testing_support::TempDir dir_;
};

TEST_F(BundleTest, readsTheInfoDictionaryInXmlAndBinaryForm) {
    for (const std::string& info : {infoXml, binaryInfo()}) {
        // The second round overwrites the XML file with the binary one, and a new bundle reads it.
        writeText(resources() / "Info.plist", info);
        Bundle bundle(resources());
        EXPECT_TRUE(bundle.infoDictionaryError().empty()) << bundle.infoDictionaryError();
        EXPECT_EQ(bundle.bundleIdentifier(), "org.example.app");
        EXPECT_EQ(bundle.objectForInfoDictionaryKey("configFilename"), "MainConfig");
        EXPECT_EQ(bundle.infoDictionary().size(), 3u);
    }
}

TEST_F(BundleTest, missingKeyIsNull) {
    writeText(resources() / "Info.plist", infoXml);
    Bundle bundle(resources());
    // A key that is not there gives a null value, not an exception.
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("trakkoURL").is_null());
}

TEST_F(BundleTest, overridesReplaceKeysForThisRunOnly) {
    writeText(resources() / "Info.plist", infoXml);
    Bundle bundle(resources());
    bundle.setInfoDictionaryOverride("configFilename", "OtherConfig");
    // An override may add a key that the file lacks, and it need not be text.
    bundle.setInfoDictionaryOverride("addedKey", 3);
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("configFilename"), "OtherConfig");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("addedKey"), 3);
    // The whole dictionary shows the override too, while untouched keys keep the value from the
    // file.
    EXPECT_EQ(bundle.infoDictionary().at("configFilename"), "OtherConfig");
    EXPECT_EQ(bundle.infoDictionary().at("CFBundleVersion"), "7");
    // A second bundle on the same directory still reads the file's value, so the override lives in
    // one object and is not written to disk.
    EXPECT_EQ(Bundle(resources()).objectForInfoDictionaryKey("configFilename"), "MainConfig");
}

TEST_F(BundleTest, identifierOverrideAndNonTextIdentifier) {
    writeText(resources() / "Info.plist", infoXml);
    Bundle bundle(resources());
    bundle.setInfoDictionaryOverride("CFBundleIdentifier", 12);
    // The number 12 is not turned into "12": an identifier that is not text counts as none.
    EXPECT_EQ(bundle.bundleIdentifier(), std::nullopt);
    bundle.setInfoDictionaryOverride("CFBundleIdentifier", "org.example.other");
    EXPECT_EQ(bundle.bundleIdentifier(), "org.example.other");
}

TEST_F(BundleTest, missingOrBrokenInfoDictionaryIsEmptyWithAReason) {
    // Empty content stands for no file at all. The last case is well-formed but has an array where
    // a dictionary is needed.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", ""},
        {"broken", "<plist><dict><key>x</key>"},
        {"notADictionary", "<plist version=\"1.0\"><array/></plist>"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        // Clears away the previous case's file; removing one that does not exist is no error.
        std::filesystem::remove(resources() / "Info.plist");
        if (!content.empty()) writeText(resources() / "Info.plist", content);
        Bundle bundle(resources());
        EXPECT_TRUE(bundle.infoDictionary().empty());
        // The reason has to name the file, whichever way loading failed.
        EXPECT_NE(bundle.infoDictionaryError().find("Info.plist"), std::string::npos)
            << bundle.infoDictionaryError();
        EXPECT_EQ(bundle.bundleIdentifier(), std::nullopt);
    }
}

TEST_F(BundleTest, findsResourcesByNameExtensionAndDirectory) {
    writeText(resources() / "MainConfig.plist", "x");
    writeText(resources() / "clients.json", "{}");
    writeText(resources() / "strings" / "nb.strings", "");
    // Its name matches a lookup for "folder" with "plist", so the name alone must not be enough.
    std::filesystem::create_directory(resources() / "folder.plist");
    Bundle bundle(resources());
    EXPECT_EQ(bundle.pathForResource("MainConfig", "plist"), resources() / "MainConfig.plist");
    // With an empty extension the name is used whole, including the one it already carries.
    EXPECT_EQ(bundle.pathForResource("clients.json", ""), resources() / "clients.json");
    EXPECT_EQ(bundle.pathForResource("nb", "strings", "strings"), resources() / "strings" / "nb.strings");
    EXPECT_EQ(bundle.pathForResource("MainConfig", "json"), std::nullopt);
    EXPECT_EQ(bundle.pathForResource("folder", "plist"), std::nullopt) << "a directory is no resource";
}

TEST_F(BundleTest, namesThatCouldLeaveTheResourcesDirectoryFindNothing) {
    // Real files lie where several of these names would lead, so an empty result shows that the
    // name was refused and not that nothing was there.
    writeText(resources().parent_path() / "x", "outside");
    writeText(resources().parent_path() / "x.plist", "outside");
    writeText(resources() / "strings" / "x", "inside a subdirectory");
    Bundle bundle(resources());
    struct Case {
        const char* name;
        const char* extension;
        const char* directory;
    };
    // All three parts are checked, not just the name. "strings/x" is refused although that file
    // exists inside the resources, because a subdirectory has to be passed as the directory
    // argument. Names that are empty or consist of dots find nothing either.
    const Case refused[] = {
        {"../x", "", ""},       {"..", "", ""},           {"strings/x", "", ""},  {"strings/../../x", "", ""},
        {"x", "", ".."},        {"x", "plist", "../."},   {".", "", ""},          {"", "", ""},
        {"../x", "plist", ""},  {"x", "/../../x", ""},    {"..\\x", "", ""},      {"x", "", "strings/.."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.name) + " | " + c.extension + " | " + c.directory);
        EXPECT_EQ(bundle.pathForResource(c.name, c.extension, c.directory), std::nullopt);
    }
}

TEST(Bundle, shippedInfoDictionaryLoads) {
    // Opens the resource directory given by the build instead of a temporary one, and asks for an
    // identifier without fixing its value.
    Bundle bundle(TRAKKO_RESOURCES_DIR);
    EXPECT_TRUE(bundle.infoDictionaryError().empty()) << bundle.infoDictionaryError();
    EXPECT_TRUE(bundle.bundleIdentifier().has_value());
}

}  // namespace
}  // namespace platform
