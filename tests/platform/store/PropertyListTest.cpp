/*
 * Tests the conversion of Apple property lists, in XML and in binary form, to JSON. One document
 * with all the value types used here is kept as XML, turned into binary by libplist, and compared
 * with one expected JSON value, so both readers must agree. The remaining tests feed in damaged,
 * too deeply nested or missing input, which must come back as an error with a null value and not
 * as a crash or exception.
 */
#include "platform/PropertyList.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>

#include "StoreTestFiles.h"
#include "support/TempDir.h"

namespace platform {
namespace {

std::string xmlPlist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" + body + "</plist>\n";
}

// The same property list in binary form, written by libplist.
std::string toBinary(const std::string& xml) {
    // The tree and the byte buffer are allocated by libplist and must be released by its own
    // functions, so the bytes are copied into a string first. The length is passed along because
    // binary lists contain NULs. The check is an EXPECT because ASSERT macros do not work in a
    // function that returns a value.
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    EXPECT_NE(root, nullptr);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return binary;
}

// The integer 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that integers
// are not passed through floating point. The character references and escaped markup must arrive
// decoded.
const std::string everyType = xmlPlist(R"(<dict>
    <key>text</key><string>bl&#229;b&#230;r &amp; &lt;x&gt;</string>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>negative</key><integer>-42</integer>
    <key>big</key><integer>9007199254740993</integer>
    <key>real</key><real>0.25</real>
    <key>when</key><date>2024-04-05T12:30:00Z</date>
    <key>bytes</key><data>AP8B</data>
    <key>list</key><array><string>a</string><integer>1</integer><array/></array>
    <key>nested</key><dict><key>inner</key><dict/></dict>
</dict>)");

// JSON has no date or data type, so these become objects with one marked key. The date is in
// seconds since 1970 UTC: 19818 days and 12.5 hours make 1712320200. The data stays base64, here
// for the bytes 00 ff 01.
const nlohmann::json everyTypeAsJson = {
    {"text", "bl\u00e5b\u00e6r & <x>"},
    {"yes", true},
    {"no", false},
    {"negative", -42},
    {"big", 9007199254740993LL},
    {"real", 0.25},
    {"when", {{"$date", 1712320200.0}}},
    {"bytes", {{"$data", "AP8B"}}},
    {"list", {"a", 1, nlohmann::json::array()}},
    {"nested", {{"inner", nlohmann::json::object()}}},
};

TEST(PropertyList, xmlAndBinaryFormsGiveTheSameJson) {
    const std::string binary = toBinary(everyType);
    // Makes sure the second round really reads the binary form.
    ASSERT_TRUE(binary.starts_with("bplist00"));
    for (const std::string& bytes : {everyType, binary}) {
        auto result = PropertyList::parse(bytes);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.value, everyTypeAsJson);
    }
}

TEST(PropertyList, topLevelNeedNotBeADictionary) {
    auto result = PropertyList::parse(xmlPlist("<array><real>1.5</real></array>"));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.value, nlohmann::json::array({1.5}));
}

TEST(PropertyList, brokenInputIsAnErrorNotACrash) {
    // Forty bytes keep the header but lose the trailer at the end of the file, where a binary
    // reader finds its offsets.
    const std::string truncatedBinary = toBinary(everyType).substr(0, 40);
    // {"\u00e6\0x": true}: a UTF-16 key with a NUL character, on which libplist's key
    // reader fails an assertion.
    const std::string nulInKey(
        "bplist00\xd1\x01\x02\x63\x00\xe6\x00\x00\x00\x78\x09\x08\x0b\x12"
        "\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x13", 54);
    // The cases cover text that is no list, a bare binary header, unclosed markup and a string
    // that is not valid UTF-8.
    const std::string inputs[] = {
        "",
        "not a property list",
        xmlPlist("<dict><key>a</key><string>unclosed</dict>"),
        "bplist00",
        truncatedBinary,
        xmlPlist("<dict><key>a</key><string>\xff\xfe</string></dict>"),
        nulInKey,
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(testing::PrintToString(input));
        auto result = PropertyList::parse(input);
        EXPECT_FALSE(result.ok());
        // The value must stay null on failure, so a caller cannot pick up a half-converted tree.
        EXPECT_TRUE(result.value.is_null());
    }
}

TEST(PropertyList, nestingBeyondTheLimitIsRefused) {
    std::string deep;
    // The counter runs from 0 to maxDepth + 1 inclusive, which opens maxDepth + 2 arrays. The body
    // is well-formed, so the depth is the one reason to refuse it.
    for (int i = 0; i <= PropertyList::maxDepth + 1; ++i) deep += "<array>";
    for (int i = 0; i <= PropertyList::maxDepth + 1; ++i) deep += "</array>";
    auto result = PropertyList::parse(xmlPlist(deep));
    EXPECT_FALSE(result.ok());
}

TEST(PropertyList, loadNamesTheFileInItsErrors) {
    testing_support::TempDir dir;
    auto missing = PropertyList::load(dir.path() / "Missing.plist");
    EXPECT_NE(missing.error.find("Missing.plist"), std::string::npos) << missing.error;
    store_test::writeText(dir.path() / "Bad.plist", "<plist><dict>");
    auto bad = PropertyList::load(dir.path() / "Bad.plist");
    EXPECT_NE(bad.error.find("Bad.plist"), std::string::npos) << bad.error;
    // The binary form goes through a file here, which also covers reading bytes that include NULs.
    store_test::writeText(dir.path() / "Good.plist", toBinary(everyType));
    auto good = PropertyList::load(dir.path() / "Good.plist");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.value, everyTypeAsJson);
}

}  // namespace
}  // namespace platform
