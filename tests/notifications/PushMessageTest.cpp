/*
 * Feeds JSON payloads to PushMessage::from and compares the fields it fills. A table covers badge,
 * packageId and locationUpdated with right and wrong JSON types, and a second test covers alert
 * and url. A member of an unusable type is expected to leave its own field empty, or false for
 * locationUpdated, without stopping the others from being read.
 */
#include "notifications/PushMessage.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

struct Case {
    const char* what;
    json payload;
    std::optional<int> badge;
    std::optional<std::string> packageId;
    bool locationUpdated;
};

TEST(PushMessageTest, membersOfTheWrongTypeCountAsAbsent) {
    // The id 70702005559876543 is odd and above 2^53, so a detour through double would change its
    // digits. Likewise 1LL << 40 cut to a 32-bit int would become 0, a plausible badge, so the
    // range matters before narrowing.
    const Case cases[] = {
        {"a parcel message", {{"aps", {{"badge", 2}}}, {"packageId", "CV1"}}, 2, "CV1", false},
        {"a badge as text", {{"aps", {{"badge", "2"}}}}, std::nullopt, std::nullopt, false},
        {"a badge beyond an int", {{"aps", {{"badge", 1LL << 40}}}}, std::nullopt, std::nullopt, false},
        {"a negative badge", {{"aps", {{"badge", -1}}}}, -1, std::nullopt, false},
        {"a fractional badge", {{"aps", {{"badge", 1.5}}}}, std::nullopt, std::nullopt, false},
        {"aps not an object", {{"aps", "x"}, {"packageId", 12}}, std::nullopt, "12", false},
        {"a numeric parcel id", {{"packageId", 70702005559876543LL}}, std::nullopt, "70702005559876543", false},
        {"a parcel id as an object", {{"packageId", {{"id", 1}}}}, std::nullopt, std::nullopt, false},
        {"a parcel id as a list", {{"packageId", json::array({"a"})}}, std::nullopt, std::nullopt, false},
        {"locationUpdated true", {{"locationUpdated", true}}, std::nullopt, std::nullopt, true},
        {"locationUpdated as text", {{"locationUpdated", "true"}}, std::nullopt, std::nullopt, false},
        {"locationUpdated as 1", {{"locationUpdated", 1}}, std::nullopt, std::nullopt, false},
        {"not an object", json::array({1, 2}), std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const PushMessage message = PushMessage::from(c.payload);
        EXPECT_EQ(message.badge, c.badge) << c.what;
        EXPECT_EQ(message.packageId, c.packageId) << c.what;
        EXPECT_EQ(message.locationUpdated, c.locationUpdated) << c.what;
    }
}

TEST(PushMessageTest, aHugeAlertIsKeptWholeAndAnAlertOfAnotherTypeIsEmpty) {
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(PushMessage::from({{"aps", {{"alert", huge}}}}).alert.size(), huge.size());
    EXPECT_EQ(PushMessage::from({{"aps", {{"alert", {{"body", "x"}}}}}}).alert, "");
    // A number becomes text for packageId, as 12 does in the table above, but not for url.
    EXPECT_EQ(PushMessage::from({{"url", 5}, {"packageDirection", false}}).url, std::nullopt);
}

}  // namespace
