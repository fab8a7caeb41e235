/*
 * Checks that the console and the Jockey bridge understand each other's messages. Scripts are
 * written with the bridge's own formats and read by BridgeScript, while event and callback
 * addresses are written by BridgeScript and read with the bridge's functions. A change on one side
 * alone therefore fails here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BridgeScript.h"
#include "platform/StringFormat.h"
#include "platform/net/Url.h"
#include "web/JockeyWK.h"

namespace {

using nlohmann::json;

// The script exactly as the bridge evaluates it in a page.
std::string triggerScript(const std::string& type, long id, const json& payload) {
    return platform::stringWithFormat(JockeyWK::triggerFormat,
                                      {JockeyWK::scriptStringBody(type), id, JockeyWK::payloadText(payload)});
}

TEST(BridgeScript, readsTheBridgesTriggerScripts) {
    // The third type needs its quotes and backslash escaped, and its payload contains ");", so the
    // end of the call cannot be found by searching for those characters. The last ID is one above
    // the largest signed 32-bit number.
    const struct {
        std::string type;
        long id;
        json payload;
    } cases[] = {
        {"refreshPackages", 0, json::object()},
        {"openPackage", 12, {{"packageId", "70702005551234567"}}},
        {"odd \"type\" \\ with æøå", 3, {{"nested", {{"list", {1, 2, "three"}}}}, {"text", "a);b"}}},
        {"navigate-up", 2147483648L, json::object()},
    };
    for (const auto& c : cases) {
        const auto trigger = sim::BridgeScript::parseTrigger(triggerScript(c.type, c.id, c.payload));
        ASSERT_TRUE(trigger) << c.type;
        EXPECT_EQ(trigger->type, c.type);
        EXPECT_EQ(trigger->id, c.id);
        EXPECT_EQ(trigger->payload, c.payload);
    }
}

TEST(BridgeScript, otherScriptsAreNoTriggers) {
    // In order: another script, a broken payload, an ID that is not a number, a missing comma, a
    // missing final semicolon, and a function whose name merely starts the same way.
    for (const char* script : {"navigator.userAgent", "Jockey.trigger(\"a\", 1, {);", "Jockey.trigger(\"a\", x, {});",
                               "Jockey.trigger(\"a\" 1, {});", "Jockey.trigger(\"a\", 1, {})", "Jockey.triggerCallback(\"4\");"}) {
        EXPECT_FALSE(sim::BridgeScript::parseTrigger(script)) << script;
    }
}

TEST(BridgeScript, readsConfirmationsOfPageEvents) {
    const auto script = platform::stringWithFormat(JockeyWK::triggerCallbackFormat, {JockeyWK::scriptStringBody("7")});
    EXPECT_EQ(sim::BridgeScript::parseTriggerCallback(script), "7");
    // The ID has to be a quoted string; a bare number is refused.
    EXPECT_FALSE(sim::BridgeScript::parseTriggerCallback("Jockey.triggerCallback(7);"));
    EXPECT_FALSE(sim::BridgeScript::parseTriggerCallback("Jockey.trigger(\"7\", 1, {});"));
}

TEST(BridgeScript, eventAddressesCarryTheEnvelopeTheBridgeReads) {
    // Blanks, "&", "#" and "?" would split or cut off the query if they were not encoded in the
    // address.
    const json payload = {{"back", {"Mine pakker"}}, {"title", "Pakke & co #1 ?"}};
    const auto url = platform::Url::parse(sim::BridgeScript::eventURL(4, "route", payload));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), JockeyWK::scheme);
    EXPECT_EQ(url->host(), JockeyWK::eventHost);
    EXPECT_EQ(JockeyWK::envelopeOfQuery(url->query()), json({{"id", 4}, {"type", "route"}, {"payload", payload}}));

    const auto callback = platform::Url::parse(sim::BridgeScript::callbackURL(9));
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback->host(), JockeyWK::callbackHost);
    // Drops the leading slash of the path, so "/9" is read as 9.
    EXPECT_EQ(JockeyWK::messageOfPath(callback->path().substr(1)), 9);
}

}  // namespace
