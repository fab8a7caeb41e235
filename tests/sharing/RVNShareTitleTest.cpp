// The title keys of a share by share type.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Localization.h"
#include "sharing/RVNShareTitle.h"
#include "sharing/RVNShareType.h"
#include "support/TestEnvironment.h"

namespace {

platform::Person contact(std::vector<std::string> emails, std::vector<std::string> phones) {
    platform::Person person;
    person.displayName = "Kari";
    person.emails = std::move(emails);
    person.phones = std::move(phones);
    return person;
}

TEST(RVNShareTitleTest, contactTitlesByShareType) {
    const auto withEmail = contact({"kari@x.no"}, {"+4791234567"});
    const auto phoneOnly = contact({}, {"+4791234567"});
    struct Case {
        // A plain int rather than the enum, so that values outside the share types, such as 4 and
        // -1, can be passed too.
        int type;
        const platform::Person* person;
        std::optional<std::string> key;
    };
    // A definite type decides the key whatever the contact holds: email stays email for a contact
    // with only a phone. Only the none type looks at the contact, where an email address wins over
    // a phone number. Numbers outside the known types give no key.
    const std::vector<Case> cases = {
        {RVNShareTypeSMS, &withEmail, RVNShareTitle::smsKey},
        {RVNShareTypeEmail, &phoneOnly, RVNShareTitle::emailKey},
        {RVNShareTypePush, &phoneOnly, RVNShareTitle::hasAppKey},
        {RVNShareTypeNone, &withEmail, RVNShareTitle::emailKey},
        {RVNShareTypeNone, &phoneOnly, RVNShareTitle::smsKey},
        {4, &withEmail, std::nullopt},
        {-1, &withEmail, std::nullopt},
    };
    for (const auto& test : cases) EXPECT_EQ(RVNShareTitle::keyForContact(test.type, *test.person), test.key) << test.type;
}

TEST(RVNShareTitleTest, valueTitlesByShareType) {
    struct Case {
        int type;
        std::optional<std::string> value;
        std::optional<std::string> key;
    };
    const std::vector<Case> cases = {
        {RVNShareTypeNone, "+4791234567", RVNShareTitle::smsKey},
        {RVNShareTypeNone, "kari@x.no", RVNShareTitle::emailKey},
        {RVNShareTypeNone, std::nullopt, RVNShareTitle::emailKey},
        {RVNShareTypePush, "+4791234567", RVNShareTitle::hasAppKey},
        {RVNShareTypeSMS, "kari@x.no", RVNShareTitle::smsKey},
        {7, "kari@x.no", std::nullopt},
    };
    for (const auto& test : cases) EXPECT_EQ(RVNShareTitle::keyForValue(test.type, test.value), test.key) << test.type;
}

TEST(RVNShareTitleTest, titleFillsTheLookedUpText) {
    testing_support::TestEnvironment test;
    // The title is compared with literal English text, so the language has to be set before the
    // lookup.
    test.environment().localization().setPreferredLanguages({"en"});
    EXPECT_EQ(RVNShareTitle::titleWithKey(RVNShareTitle::hasAppKey, "Kari"), "Kari has the app and gets the tracking there");
}

}  // namespace
