// The feedback screen in the whole application against the sandbox: the greeting, the
// placeholder, sending with the device block, the alerts, and closing without a login.
#include <gtest/gtest.h>

#include "app/AppEvents.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthToken.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "sandbox/Fault.h"
#include "services/RVNLoggedInUser.h"
#include "support/AppTestHarness.h"
#include "web/FeedbackDeviceInformation.h"
#include "web/RVNFeedbackViewController.h"
#include "web/RVNProfileViewController.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

constexpr const char* feedbackPath = "/ravnor/trakkoappFeedback";
constexpr const char* profileAPIPath = "/id/api/profile";
// The expected text is written out here, so a change of the screen's placeholder makes these tests
// fail. An untouched screen also submits it.
constexpr const char* placeholder = "Skriv tilbakemeldingen din her …";

// Each test starts on the profile screen, second in the fourth tab's stack, and opens the feedback
// screen from there. Tests can therefore prepare faults or change the stored login before the
// feedback screen exists.
class RVNFeedbackViewControllerTest : public ::testing::Test {
protected:
    testing_support::AppTestHarness app;
    std::shared_ptr<platform::NavigationController> stack;

    void SetUp() override {
        ASSERT_TRUE(app.storeLoggedInUser());
        ASSERT_TRUE(app.launch());
        // The same index picks the stack on the next line, so the two must change together.
        app.tabs()->setSelectedIndex(3);
        stack = std::dynamic_pointer_cast<platform::NavigationController>(app.tabs()->viewControllers()[3]);
        stack->viewControllers().front()->performSegueWithIdentifier("profileSegue", {});
        ASSERT_TRUE(app.settle());
        // Lets the push finish, since openFeedback() needs the profile screen on top.
        app.advance(1);
    }
    // Gives null when the profile screen is not on top, or when the feedback screen has already
    // closed itself. It can be called again once an earlier feedback screen has been popped.
    std::shared_ptr<RVNFeedbackViewController> openFeedback() {
        auto profile = std::dynamic_pointer_cast<RVNProfileViewController>(stack->topViewController());
        if (!profile) return nullptr;
        rvn_performSegueWithID(*profile, RVNProfileViewController::feedbackPushSegue);
        EXPECT_TRUE(app.settle());
        app.advance(1);
        return std::dynamic_pointer_cast<RVNFeedbackViewController>(stack->topViewController());
    }
    // Only the last screen of the presented chain counts; anything but an alert there gives null.
    std::shared_ptr<platform::AlertController> presentedAlert() const {
        const auto chain = app.presented();
        return chain.empty() ? nullptr : std::dynamic_pointer_cast<platform::AlertController>(chain.back());
    }
    // Makes the next requests for the path fail in the way a default fault does. Only the number
    // of failures is set.
    void failNext(const char* path, int count) {
        sandbox::Fault fault;
        fault.count = count;
        app.carrier().addFault(path, fault);
    }
    // Ten failures are meant to outlast the profile requests made while a screen opens, so no
    // fetched name replaces the one a test sets.
    void blockProfileRequests() { failNext(profileAPIPath, 10); }
};

TEST_F(RVNFeedbackViewControllerTest, greetsByTheProfilesFirstNameAndShowsThePlaceholderWithTheKeyboard) {
    auto feedback = openFeedback();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->titleLabel()->text(), "Hei Kari!");
    // The screen takes the keyboard focus on opening, which places a cursor. That must not count
    // as the cursor move that clears the placeholder.
    EXPECT_EQ(feedback->textView()->text(), placeholder) << "placing the cursor does not clear it";
    EXPECT_FALSE(feedback->hasRemovedPlaceholderText());
    EXPECT_TRUE(feedback->textView()->isFirstResponder());
    EXPECT_TRUE(feedback->hidesBottomBarWhenPushed());
}

// The optional keeps a missing name apart from an empty one: missing gives "Hei", while empty
// still gets the space and the exclamation mark, "Hei !".
struct GreetingCase {
    std::optional<std::string> firstName;
    const char* greeting;
};

class FeedbackGreetingTest : public RVNFeedbackViewControllerTest,
                             public ::testing::WithParamInterface<GreetingCase> {};

// The record's name as it stands when the profile cannot be fetched.
TEST_P(FeedbackGreetingTest, greetsWithTheRecordsFirstName) {
    // The failures must be in place before the screen opens, or a fetched profile could overwrite
    // the name set on the next line.
    blockProfileRequests();
    RVNLoggedInUser::sharedUser().firstName = GetParam().firstName;
    auto feedback = openFeedback();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->titleLabel()->text(), GetParam().greeting);
}

INSTANTIATE_TEST_SUITE_P(Names, FeedbackGreetingTest,
                         ::testing::Values(GreetingCase{std::string("Ola"), "Hei Ola!"},
                                           GreetingCase{std::string(), "Hei !"},
                                           GreetingCase{std::nullopt, "Hei"}));

TEST_F(RVNFeedbackViewControllerTest, theFirstEditOrCursorMoveClearsThePlaceholderAndLaterEditsKeepTheText) {
    auto feedback = openFeedback();
    ASSERT_NE(feedback, nullptr);
    auto& text = *feedback->textView();
    // Ranges are a location and a length. Inserting "F" at 0 removes the whole placeholder first,
    // so the text is "F" and not "F" followed by the placeholder.
    ASSERT_TRUE(text.userReplace({0, 0}, "F"));
    EXPECT_EQ(text.text(), "F");
    // Inserting "int" at 1 gives "Fint", and "Veldig " at 0 then gives "Veldig Fint".
    ASSERT_TRUE(text.userReplace({1, 0}, "int"));
    ASSERT_TRUE(text.userReplace({0, 0}, "Veldig "));
    EXPECT_EQ(text.text(), "Veldig Fint");
    // Once the placeholder is gone, moving the cursor must leave the typed text alone.
    text.setSelectedRange({0, 0});
    EXPECT_EQ(text.text(), "Veldig Fint");

    // The comma runs the pop before the opening. It is not animated, so the profile screen is on
    // top at once, as openFeedback() requires.
    auto second = (stack->popViewControllerAnimated(false), openFeedback());
    ASSERT_NE(second, nullptr);
    // On a fresh screen a cursor move alone, with nothing typed, empties the text.
    second->textView()->setSelectedRange({3, 0});
    EXPECT_EQ(second->textView()->text(), "");
    EXPECT_TRUE(second->hasRemovedPlaceholderText());
}

TEST_F(RVNFeedbackViewControllerTest, sendingUntouchedSendsThePlaceholderWithTheDeviceBlockAndThanks) {
    auto feedback = openFeedback();
    ASSERT_NE(feedback, nullptr);
    feedback->feedbackButton()->tap();
    ASSERT_TRUE(app.settle());

    const auto sent = app.requests(feedbackPath);
    ASSERT_EQ(sent.size(), 1u);
    // The placeholder is sent like typed text, then one space and the device block. The expected
    // block is built from the same current facts, so the test does not depend on the machine.
    EXPECT_EQ(sent[0].queryValue("comment"),
              std::string(placeholder) + " " + FeedbackDeviceInformation::block(FeedbackDeviceInformation::currentFacts()));
    auto alert = presentedAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Takk for tilbakemeldingen!");
    EXPECT_EQ(alert->message(), "");
    // Closing the alert is what pops the screen, so the profile screen is checked only afterwards.
    alert->tapAction(0);
    ASSERT_TRUE(app.settle());
    app.advance(1);
    EXPECT_NE(std::dynamic_pointer_cast<RVNProfileViewController>(stack->topViewController()), nullptr);
}

TEST_F(RVNFeedbackViewControllerTest, aFailedSubmissionApologisesAndPops) {
    auto feedback = openFeedback();
    ASSERT_NE(feedback, nullptr);
    // One failure is enough because the submission is not repeated. A second attempt would succeed
    // and bring the thanks instead.
    failNext(feedbackPath, 1);
    feedback->feedbackButton()->tap();
    ASSERT_TRUE(app.settle());

    auto alert = presentedAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Beklager, tilbakemeldingen ble ikke sendt");
    alert->tapAction(0);
    ASSERT_TRUE(app.settle());
    app.advance(1);
    // Two screens remain: the tab's first screen and the profile screen.
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

TEST_F(RVNFeedbackViewControllerTest, withoutAStoredTokenTheScreenClosesAndLogsOut) {
    int logouts = 0;
    // The subscription is declared after the counter it captures by reference, so it is destroyed
    // first.
    auto subscription = AppEvents::subscribe(AppEvents::logoutNotification, [&logouts](const platform::Notification&) {
        ++logouts;
    });
    // The token goes only after the set-up has reached the profile screen, so it is the opening of
    // the feedback screen that meets the missing login.
    SettingsStore::setOauthToken(std::nullopt);
    // The result is ignored, since the screen is expected to close itself again.
    openFeedback();
    app.advance(1);
    // More than one log-out notification is accepted; what matters is that one was posted.
    EXPECT_GE(logouts, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<RVNFeedbackViewController>(stack->topViewController()), nullptr);
}

// A missing scale is a case of its own and must be reported as 1.00.
struct BlockCase {
    std::optional<double> scale;
    const char* scaleLine;
};

// The block is built from plain values, so these cases need no launched application.
class FeedbackBlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(FeedbackBlockTest, hasItsExactLines) {
    const FeedbackDeviceInformation::Facts facts{"Trakko", "100", "iPhone", "17.2", GetParam().scale};
    // The block begins with an empty line, and the name and build share one line, here
    // "Trakko/100". The scale line ends it without a line break.
    EXPECT_EQ(FeedbackDeviceInformation::block(facts),
              std::string("\n\ninfo om enhet:\nTrakko/100\niPhone\niOS 17.2\n") + GetParam().scaleLine);
    // Even an empty text keeps the separating space, so the submission starts with a blank.
    EXPECT_EQ(FeedbackDeviceInformation::submittedText("", facts), " " + FeedbackDeviceInformation::block(facts));
}

// The scale always has two decimals: 2.0 becomes "2.00" and 2.5 becomes "2.50".
INSTANTIATE_TEST_SUITE_P(Scales, FeedbackBlockTest,
                         ::testing::Values(BlockCase{2.0, "Scale/2.00"}, BlockCase{2.5, "Scale/2.50"},
                                           BlockCase{std::nullopt, "Scale/1.00"}));

}  // namespace
