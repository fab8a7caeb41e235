/*
 * Runs one table of JSON texts through both entry points of the reader. read() gives either the
 * parsed value or a message, value() a result that tests true or false, and the two have to agree
 * on each text. Nesting is tried on both sides of the limit, because the depth counts the levels
 * below the outermost one.
 */
#include "platform/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// nested(2) gives [[]]. The depth must not be negative, since the cast would turn it into a huge
// length.
std::string nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(JsonReader, readsValuesUpToTheDepthAndRefusesDeeperOnesAndBrokenTextWithAPlainMessage) {
    struct Case {
        std::string text;
        int depth;
        bool read;
        const char* messageContains;
    } cases[] = {
        {R"({"a": [1, {"b": null}]})", 512, true, ""},
        {"\"just text\"", 512, true, ""},
        {nested(65), 64, true, ""},  // the outermost array and 64 levels below it
        {nested(66), 64, false, "nested more than 64 levels deep"},
        {nested(100000), 512, false, "nested more than 512 levels deep"},
        {R"({"a": )", 512, false, "parse error"},
        {"", 512, false, "parse error"},
        {R"({"a": 1} trailing)", 512, false, "parse error"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters, or a failure would print the text with 100000 opening brackets in
        // full.
        SCOPED_TRACE(c.text.substr(0, 40));
        const auto result = platform::JsonReader::read(c.text, c.depth);
        if (c.read) {
            ASSERT_TRUE(std::holds_alternative<nlohmann::json>(result));
            EXPECT_EQ(std::get<nlohmann::json>(result), nlohmann::json::parse(c.text));
            EXPECT_TRUE(platform::JsonReader::value(c.text, c.depth));
        } else {
            // Asserted before std::get below, which throws when the variant holds the other type.
            ASSERT_TRUE(std::holds_alternative<std::string>(result));
            EXPECT_NE(std::get<std::string>(result).find(c.messageContains), std::string::npos) << std::get<std::string>(result);
            EXPECT_FALSE(platform::JsonReader::value(c.text, c.depth));
        }
    }
}

}  // namespace
