/*
 * Checks how profile data fills the one shared user record, and how a feedback request takes its
 * name, address and phone from that record. The first test drives the record alone. The fixture's
 * tests fill the record, submit a text through a client pointed at the sandbox carrier, let the
 * queue settle and then read what the carrier received.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sandbox/CarrierSandbox.h"
#include "services/RVNLoggedInUser.h"
#include "services/RVNRavnorAPIClient.h"
#include "support/TestEnvironment.h"

namespace {

using nlohmann::json;

TEST(RVNLoggedInUser, theProfileFillsOnlyTheMembersItHas) {
    testing_support::TestEnvironment test;
    RVNLoggedInUser& user = RVNLoggedInUser::sharedUser();
    EXPECT_EQ(user.firstName, "");
    EXPECT_EQ(user.email, std::nullopt);

    user.updateFromProfile({{"firstName", "Kari"}, {"lastName", "Nordmann"}, {"phone", "+4512345678"}, {"email", {{"emailAddress", "kari@example.no"}}}});
    // The profile carries no country code of its own; it is derived from the phone, so
    // "+4512345678" gives "+45".
    EXPECT_EQ(user.countryPhoneCode, "+45");
    EXPECT_EQ(user.email, "kari@example.no");

    user.updateFromProfile({{"lastName", nullptr}, {"email", "not an object"}});
    EXPECT_EQ(user.firstName, "Kari") << "an absent first name stays";
    EXPECT_EQ(user.lastName, "") << "a null last name becomes the empty text";
    // An email that is not an object is passed over, so the address from the earlier update stays.
    EXPECT_EQ(user.email, "kari@example.no");

    user.resetSharedUser();
    EXPECT_EQ(user.firstName, std::nullopt);
    EXPECT_EQ(user.phone, std::nullopt);
    EXPECT_EQ(user.countryPhoneCode, "+45") << "the country code outlives the log-out";
    // Even an empty profile changes the record: an absent first name is kept if there is one, but
    // none is turned into "".
    user.updateFromProfile(json::object());
    EXPECT_EQ(user.firstName, "") << "a first name that is none becomes the empty text";
}

class FeedbackTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;
    sandbox::CarrierSandbox carrier;

    // Returns true only if the success continuation ran; the failure one does nothing, so a failed
    // submission shows as false. The continuation writes to a local by reference, so the queue
    // must settle before the return.
    bool submit(bool sister, const std::string& text) {
        // The flag picks the base address here and is also passed to the client, so both always
        // speak of the same brand.
        const std::string base = carrier.settings()[sister ? "veskoURL" : "ravnorURL"].get<std::string>();
        RVNRavnorAPIClient client(test.queue(), test.clock(), base, sister);
        bool succeeded = false;
        client.startSubmittingTextForLoggedInUser(text, [&succeeded] { succeeded = true; }, [] {});
        EXPECT_TRUE(test.queue().settle(20));
        return succeeded;
    }
};

TEST_F(FeedbackTest, aUserWithoutAddressOrPhoneSendsPlaceholdersThatStayInTheRecord) {
    RVNLoggedInUser::sharedUser().updateFromProfile({{"firstName", "Kari"}, {"lastName", "Nordmann"}});
    ASSERT_TRUE(submit(false, "Fin app, men kartet mangler"));
    const auto requests = carrier.requests("/ravnor/trakkoappFeedback");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].queryValue("name"), "Kari Nordmann");
    EXPECT_EQ(requests[0].queryValue("email"), " - ");
    EXPECT_EQ(requests[0].queryValue("mobile"), " - ");
    EXPECT_EQ(requests[0].queryValue("comment"), "Fin app, men kartet mangler");
    const std::string timestamp = requests[0].queryValue("timestamp");
    EXPECT_FALSE(timestamp.empty());
    EXPECT_EQ(timestamp.find('.'), std::string::npos) << "whole seconds";
    EXPECT_EQ(requests[0].header("Accept"), "application/json");
    // Submitting writes the placeholder into the shared record, so later readers find " - " there
    // rather than no address.
    EXPECT_EQ(RVNLoggedInUser::sharedUser().email, " - ");
}

TEST_F(FeedbackTest, theSisterBrandSendsToItsOwnPath) {
    RVNLoggedInUser::sharedUser().updateFromProfile({{"phone", "+4791234567"}});
    ASSERT_TRUE(submit(true, "Hei"));
    const auto requests = carrier.requests("/vesko/trackingappFeedback");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("mobile"), "+4791234567");
    EXPECT_TRUE(carrier.requests("/ravnor/trakkoappFeedback").empty());
}

TEST_F(FeedbackTest, aFailedSubmissionCallsTheFailure) {
    carrier.addFault("/ravnor/trakkoappFeedback", sandbox::Fault{});
    EXPECT_FALSE(submit(false, "Hei"));
}

}  // namespace
