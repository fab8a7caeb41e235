// Share checks and sends against a scripted tracking service.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "RVNTrakkoAPIClientTest.h"
#include "support/FailureRecord.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LoopbackServer;
using trakko_testing::formPairs;

// The check goes to the root of the host, while the send goes below the "/sporing" path of the
// configured address. The same host serves both, so a mixed-up base address shows as a request
// missing from its path.
constexpr const char* checkPath = "/api/receive/share/check/v1.json";
constexpr const char* sendPath = "/sporing/api/receive/share/send/v1.json";
constexpr const char* checkName =
    "RVNTrakkoAPIClient startQueryingIfEmailsAreRegistered:phoneNumbers:consignmentID:authorizationHeader:"
    "success:failure:";
constexpr const char* sendName =
    "RVNTrakkoAPIClient startSharingToEmails:phoneNumbers:consignmentID:text:authorizationHeader:success:failure:";

// The inherited recorder fills in the failure side. Both optionals stay empty unless the success
// continuation runs, so "not found" differs from "never answered".
struct CheckOutcome : testing_support::FailureRecord {
    std::optional<bool> found;
    std::optional<RVNShareType> shareType;
};

// Keeps only whether a request object came with the failure, because a failed send is expected to
// pass none.
struct SendOutcome {
    std::optional<bool> ok;
    bool failed = false;
    bool requestHandedOver = false;
    std::optional<platform::Error> error;
};

struct RVNTrakkoAPIClientShareTest : trakko_testing::TrakkoClientFixture {
    // Runs one check to completion. The continuations hold references to the local outcome, so
    // settle() must finish before it is returned.
    CheckOutcome check(const RVNTrakkoAPIClient::Texts& emails, const RVNTrakkoAPIClient::Texts& phones) {
        CheckOutcome outcome;
        client().startQueryingIfEmailsAreRegistered(
            emails, phones, "70702005551234567", "Bearer given",
            [&outcome](bool found, RVNShareType type) {
                outcome.found = found;
                outcome.shareType = type;
            },
            outcome.recorder());
        settle();
        return outcome;
    }

    // The counterpart of check() for sends, with the same rule about settling before the return.
    // The text is optional here, so tests can tell a missing text from a given one.
    SendOutcome send(const RVNTrakkoAPIClient::Texts& emails, const RVNTrakkoAPIClient::Texts& phones,
                     const std::optional<std::string>& text) {
        SendOutcome outcome;
        client().startSharingToEmails(
            emails, phones, "70702005551234567", text, "Bearer given", [&outcome](bool ok) { outcome.ok = ok; },
            [&outcome](const platform::HttpTaskPtr& request, const platform::Error& error) {
                outcome.failed = true;
                outcome.requestHandedOver = request != nullptr;
                outcome.error = error;
            });
        settle();
        return outcome;
    }
};

TEST_F(RVNTrakkoAPIClientShareTest, checkSendsBracketedPairsToTheHostPathWithItsHeaders) {
    server.post(checkPath, LoopbackServer::json(200, {{"found", false}, {"method", "sms"}}));
    // Drops lines logged during setup, so that the first line left is the one this operation
    // writes.
    debugLines.clear();
    check(std::nullopt, std::vector<std::string>{"+4791234567", "+4798765432"});
    const auto request = onlyRequestFor(checkPath);
    EXPECT_EQ(request.method, "POST");
    // Each number repeats the bracketed name instead of being joined into one value, and the
    // package id comes last.
    EXPECT_THAT(formPairs(request),
                ElementsAre("phoneNumber[]=+4791234567", "phoneNumber[]=+4798765432", "packageId=70702005551234567"));
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("Authorization"), "Bearer given");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    ASSERT_FALSE(debugLines.empty());
    EXPECT_EQ(debugLines.front(), checkName);

    check(std::vector<std::string>{"a@example.no"}, std::nullopt);
    // Two requests have been recorded for this path by now, so onlyRequestFor() would fail; the
    // last one belongs to the second check.
    const auto second = requestsFor(checkPath).back();
    EXPECT_THAT(formPairs(second), ElementsAre("email[]=a@example.no", "packageId=70702005551234567"));
}

// Shows how forgiving the check is: as long as the status is 200, odd content still reaches the
// success continuation with a fallback value.
TEST_F(RVNTrakkoAPIClientShareTest, checkAnswersMapToFoundAndShareType) {
    struct Case {
        const char* body;
        bool found;
        RVNShareType type;
    };
    // The two members are read independently, so a push answer with found false keeps its type.
    // Method names match by exact case, so "SMS" gives no type. A numeric 1 counts as found but
    // the string "yes" does not, and a body that is not an object gives false and no type.
    const Case cases[] = {
        {R"({"found": true, "method": "sms"})", true, RVNShareTypeSMS},
        {R"({"found": true, "method": "email"})", true, RVNShareTypeEmail},
        {R"({"found": true, "method": "push"})", true, RVNShareTypePush},
        {R"({"found": false, "method": "push"})", false, RVNShareTypePush},
        {R"({"found": true, "method": "id"})", true, RVNShareTypeNone},
        {R"({"found": true, "method": "SMS"})", true, RVNShareTypeNone},
        {R"({"found": true, "method": 0})", true, RVNShareTypeNone},
        {R"({"found": true, "method": null})", true, RVNShareTypeNone},
        {R"({"found": true})", true, RVNShareTypeNone},
        {R"({"found": 1, "method": "sms"})", true, RVNShareTypeSMS},
        {R"({"found": "yes", "method": "sms"})", false, RVNShareTypeSMS},
        {R"({"method": "email"})", false, RVNShareTypeEmail},
        {R"([{"found": true, "method": "sms"}])", false, RVNShareTypeNone},
        {R"("sms")", false, RVNShareTypeNone},
        {"not json", false, RVNShareTypeNone},
        {"", false, RVNShareTypeNone},
    };
    for (const auto& c : cases) {
        // Scripting the same path again replaces the previous answer, so one server serves the
        // whole table.
        server.post(checkPath, LoopbackServer::text(200, c.body, "application/json"));
        const CheckOutcome outcome = check(std::nullopt, std::vector<std::string>{"+4791234567"});
        EXPECT_FALSE(outcome.failed) << c.body;
        EXPECT_EQ(outcome.found, c.found) << c.body;
        EXPECT_EQ(outcome.shareType, c.type) << c.body;
    }
}

TEST_F(RVNTrakkoAPIClientShareTest, refusedCheckHandsOverTheRequestAndTheError) {
    server.post(checkPath, LoopbackServer::json(401, {{"error_type", "invalid_access_token"}}));
    const CheckOutcome outcome = check(std::nullopt, std::vector<std::string>{"+4791234567"});
    ASSERT_TRUE(outcome.failed);
    // Tests the optional itself: it must be empty, meaning the success continuation did not run as
    // well as the failure one.
    EXPECT_FALSE(outcome.found);
    // Unlike a failed send, a failed check passes its request on, and the caller can read the
    // address from it.
    ASSERT_TRUE(outcome.request);
    EXPECT_EQ(outcome.request->request().url.path(), checkPath);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->statusCode, 401);
    EXPECT_THAT(remoteLogLines(), IsEmpty()) << "share failures go to the caller only";
}

TEST_F(RVNTrakkoAPIClientShareTest, sendUsesBareNamesOnTheTrakkoAddressAndKeepsValuesIntact) {
    server.post(sendPath, LoopbackServer::json(200, {{"success", true}, {"method", "id"}}));
    debugLines.clear();
    // The values contain the characters that form encoding gives a meaning to. An ampersand left
    // bare in the text would split the pair in two, and a bare plus would stand for a space, so
    // the comparison below holds only if the client escapes them.
    const SendOutcome outcome =
        send(std::vector<std::string>{"a+b@example.no"}, std::vector<std::string>{"+4791234567", "+4798765432"},
             "Mor & far = [100%]");
    EXPECT_EQ(outcome.ok, true);
    const auto request = onlyRequestFor(sendPath);
    EXPECT_EQ(request.method, "POST");
    // Numbers come before the email address even though emails are the first argument; the text
    // and the package id follow.
    EXPECT_THAT(formPairs(request),
                ElementsAre("phoneNumber=+4791234567", "phoneNumber=+4798765432", "email=a+b@example.no",
                            "text=Mor & far = [100%]", "packageId=70702005551234567"));
    EXPECT_EQ(request.header("Authorization"), "Bearer given");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    ASSERT_FALSE(debugLines.empty());
    EXPECT_EQ(debugLines.front(), sendName);
}

TEST_F(RVNTrakkoAPIClientShareTest, sendLeavesOutWhatIsNotGiven) {
    server.post(sendPath, LoopbackServer::json(200, {{"success", true}, {"method", "email"}}));
    send(std::vector<std::string>{"a@example.no"}, std::nullopt, std::nullopt);
    // Absent arguments leave no member behind, not even one with an empty value.
    EXPECT_THAT(formPairs(onlyRequestFor(sendPath)), ElementsAre("email=a@example.no", "packageId=70702005551234567"));
}

// The result and the recorded action come from different members of the answer, so each case
// checks both.
TEST_F(RVNTrakkoAPIClientShareTest, sendAnswersGiveOkAndRecordTheSharingAction) {
    struct Case {
        const char* body;
        bool ok;
        std::vector<std::string> actions;
    };
    // The action follows the method even when the send did not succeed: success false with "sms"
    // still records the SMS action. "push", null and a missing method record nothing. The trailing
    // bar is the fixture's separator followed by an empty label.
    const Case cases[] = {
        {R"({"success": false, "method": "sms"})", false, {"SHARING_SMS_ACTION|"}},
        {R"({"success": true, "method": "email"})", true, {"SHARING_EMAIL_ACTION|"}},
        {R"({"success": true, "method": "id"})", true, {"SHARING_APP_ACTION|"}},
        {R"({"success": true, "method": "push"})", true, {}},
        {R"({"success": true, "method": null})", true, {}},
        {R"({"method": "sms"})", false, {"SHARING_SMS_ACTION|"}},
        {R"({"success": 1})", true, {}},
        {R"([true])", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        server.post(sendPath, LoopbackServer::text(200, c.body, "application/json"));
        // Actions pile up in the fixture, so each case starts from an empty list.
        sharingActions.clear();
        const SendOutcome outcome = send(std::nullopt, std::vector<std::string>{"+4791234567"}, "pakke");
        EXPECT_FALSE(outcome.failed) << c.body;
        EXPECT_EQ(outcome.ok, c.ok) << c.body;
        EXPECT_EQ(sharingActions, c.actions) << c.body;
    }
}

TEST_F(RVNTrakkoAPIClientShareTest, failedSendHandsOverOnlyTheError) {
    struct Case {
        LoopbackServer::Handler answer;
        int status;
        long code;
    };
    // The first case fails on its status. The second has status 200 and fails on its body, so the
    // error keeps the 200 and carries the JSON error code. An empty body is no such failure: the
    // test above expects it to succeed with false.
    const Case cases[] = {
        {LoopbackServer::json(400, {{"success", false}}), 400, platform::URLErrorCode::badServerResponse},
        {LoopbackServer::notJson(), 200, platform::Error::jsonReadingCorrupt},
    };
    for (const auto& c : cases) {
        server.post(sendPath, c.answer);
        sharingActions.clear();
        const SendOutcome outcome = send(std::nullopt, std::vector<std::string>{"+4791234567"}, std::nullopt);
        ASSERT_TRUE(outcome.failed) << c.status;
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.requestHandedOver);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->statusCode, c.status);
        EXPECT_EQ(outcome.error->code, c.code);
        // With no usable answer there is no method to record, even though the request was sent.
        EXPECT_THAT(sharingActions, IsEmpty());
    }
}

// The check runs first to leave its headers on the client. They are copied before the send, so the
// comparison would reveal a send that writes its own headers into the shared set.
TEST_F(RVNTrakkoAPIClientShareTest, sendLeavesTheSharedHeadersAsTheLastOperationSetThem) {
    server.post(checkPath, LoopbackServer::json(200, {{"found", true}}));
    server.post(sendPath, LoopbackServer::json(200, {{"success", true}}));
    check(std::nullopt, std::vector<std::string>{"+4791234567"});
    const platform::HttpHeaders before = client().headers();
    send(std::nullopt, std::vector<std::string>{"+4791234567"}, std::nullopt);
    EXPECT_EQ(client().headers(), before);
}

}  // namespace
