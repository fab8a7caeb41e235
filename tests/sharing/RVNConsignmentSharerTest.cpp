// The share flow object against the sandbox: the token comes first, then the tracking service.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "auth/RVNOAuthToken.h"
#include "auth/RVNOAuthTokenStore.h"
#include "sandbox/Fault.h"
#include "sharing/RVNConsignmentSharer.h"
#include "support/AppTestHarness.h"

namespace {

constexpr const char* parcel = "70702005551234567";
constexpr const char* checkPath = "/api/receive/share/check/v1.json";
constexpr const char* sendPath = "/sporing/api/receive/share/send/v1.json";

// Each field stays empty until its callback has run, so a test can tell an answer of false from no
// answer at all. A check fills found and type together, a send fills ok, and the failure callback
// of either fills refreshTokenValid.
struct Outcome {
    std::optional<bool> found;
    std::optional<RVNShareType> type;
    std::optional<bool> ok;
    std::optional<bool> refreshTokenValid;
};

struct RVNConsignmentSharerTest : ::testing::Test {
    testing_support::AppTestHarness app;
    // Declared after app, so the sandbox and the test environment exist before the sharer is built
    // and outlive it.
    RVNConsignmentSharer sharer{parcel};

    Outcome check(const RVNConsignmentSharer::Texts& emails, const RVNConsignmentSharer::Texts& phones) {
        Outcome outcome;
        sharer.isEmailsRegistered(
            emails, phones,
            [&outcome](bool found, RVNShareType type) {
                outcome.found = found;
                outcome.type = type;
            },
            [&outcome](bool valid) { outcome.refreshTokenValid = valid; });
        // The callbacks write into the local outcome by reference, so the queue has to come to
        // rest before the function returns.
        EXPECT_TRUE(app.settle());
        return outcome;
    }

    Outcome sendToValue(const std::string& value) {
        Outcome outcome;
        sharer.shareToContactInfo({nullptr, value}, "Navn", [&outcome](bool ok) { outcome.ok = ok; },
                                  [&outcome](bool valid) { outcome.refreshTokenValid = valid; });
        EXPECT_TRUE(app.settle());
        return outcome;
    }
};

TEST_F(RVNConsignmentSharerTest, checkAnswersTheChannelOfEachRecipient) {
    ASSERT_TRUE(app.storeLoggedInUser());
    struct Case {
        RVNConsignmentSharer::Texts emails;
        RVNConsignmentSharer::Texts phones;
        bool found;
        RVNShareType type;
    };
    // A registered recipient gets the push type whether a phone number or an address was asked
    // about. For the others the type follows the list that was filled: a number gives SMS, an
    // address gives email.
    const std::vector<Case> cases = {
        {std::nullopt, std::vector<std::string>{"+4798765432"}, true, RVNShareTypePush},
        {std::vector<std::string>{"mette.hansen@example.dk"}, std::nullopt, true, RVNShareTypePush},
        {std::nullopt, std::vector<std::string>{"+4790000001"}, false, RVNShareTypeSMS},
        {std::vector<std::string>{"ny@example.no"}, std::nullopt, false, RVNShareTypeEmail},
    };
    for (const auto& test : cases) {
        const auto outcome = check(test.emails, test.phones);
        EXPECT_EQ(outcome.found, test.found);
        EXPECT_EQ(outcome.type, test.type);
    }
    // All four cases went to the same path, so the first request stands for them.
    const auto request = app.requests(checkPath).front();
    EXPECT_EQ(request.header("Authorization"), "Bearer " + *RVNOAuthTokenStore::oAuthToken()->accessToken);
    EXPECT_EQ(request.formValue("packageId"), parcel);
}

TEST_F(RVNConsignmentSharerTest, aContactValueIsSentAsAnEmailOnlyWhenItHoldsAnAtSign) {
    ASSERT_TRUE(app.storeLoggedInUser());
    // The value has nothing after its at sign, which shows that the sign alone decides and no full
    // address is demanded.
    EXPECT_EQ(sendToValue("kari@").ok, true);
    EXPECT_EQ(sendToValue("+47 900 00 001").ok, true);
    const auto sends = app.requests(sendPath);
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].formValues("email"), std::vector<std::string>{"kari@"});
    EXPECT_TRUE(sends[0].formValues("phoneNumber").empty());
    EXPECT_EQ(sends[1].formValues("phoneNumber"), std::vector<std::string>{"+47 900 00 001"});  // as typed
    EXPECT_EQ(sends[1].formValue("text"), "Navn");
}

TEST_F(RVNConsignmentSharerTest, withoutARefreshTokenTheFailureSaysItIsNotValid) {
    // No user was stored in this test, so the check ends with the failure callback before a
    // request leaves.
    const auto outcome = check(std::nullopt, std::vector<std::string>{"+4798765432"});
    EXPECT_EQ(outcome.refreshTokenValid, false);
    EXPECT_TRUE(app.requests(checkPath).empty());
}

TEST_F(RVNConsignmentSharerTest, aFailedSendKeepsTheRefreshTokenValid) {
    ASSERT_TRUE(app.storeLoggedInUser());
    // The fault is bound to the send path, so the login's own requests are untouched by it.
    sandbox::Fault fault;
    fault.kind = sandbox::Fault::Kind::Drop;
    app.carrier().addFault(sendPath, fault);
    const auto outcome = sendToValue("+4790000001");
    // This looks at whether the optional holds a value: it passes when the success callback never
    // ran, and a stored false would fail it.
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.refreshTokenValid, true);
}

}  // namespace
