// The desktop keychain's back end chosen on a thread of its own: the start does not wait for
// the choice, the first use waits for it within the patience, else takes the fallback for good.
#include <chrono>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gtk/platform/DesktopKeychain.h"
#include "platform/MemoryKeychain.h"

namespace {

using platform::gtk::DesktopKeychain;
using namespace std::chrono_literals;

enum class Chooser { answersFirst, stillBusy, answersNothing };

struct ChoiceCase {
    const char* name;
    Chooser chooser;
    std::chrono::milliseconds patience;
    bool usesChosen;
};

class DesktopKeychainChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DesktopKeychainChoice, firstUseTakesTheChoiceOrTheFallbackAndKeepsIt) {
    const ChoiceCase& choice = GetParam();
    // Shared with the choosing thread, which may outlive the test's keychain.
    auto release = std::make_shared<std::promise<void>>();
    auto chooserDone = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    const bool answers = choice.chooser != Chooser::answersNothing;
    platform::Keychain* fallback = nullptr;
    DesktopKeychain keychain(
        [released, chooserDone, answers]() -> std::unique_ptr<platform::Keychain> {
            released.wait();
            chooserDone->set_value();
            if (!answers) return nullptr;
            return std::make_unique<platform::MemoryKeychain>();
        },
        [&fallback] {
            auto made = std::make_unique<platform::MemoryKeychain>();
            fallback = made.get();
            return made;
        },
        choice.patience);
    // Made while the chooser waits: the constructor did not wait for it.
    if (choice.chooser != Chooser::stillBusy) {
        release->set_value();
        chooserDone->get_future().wait();
    }

    ASSERT_TRUE(keychain.setData("oAuthToken", "t1"));
    platform::Keychain& first = keychain.backend();
    EXPECT_EQ(&first == fallback, !choice.usesChosen);
    EXPECT_EQ(fallback == nullptr, choice.usesChosen) << "the fallback is made only when needed";
    if (choice.chooser == Chooser::stillBusy) {
        release->set_value();
        chooserDone->get_future().wait();
    }
    EXPECT_EQ(&keychain.backend(), &first) << "a late answer changes nothing";
    EXPECT_EQ(keychain.data("oAuthToken"), "t1");
    EXPECT_TRUE(keychain.remove("oAuthToken"));
    EXPECT_EQ(keychain.data("oAuthToken"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopKeychainChoice,
    testing::Values(ChoiceCase{"answeredBeforeTheFirstUse", Chooser::answersFirst, 60s, true},
                    ChoiceCase{"noAnswerWithinThePatience", Chooser::stillBusy, 0ms, false},
                    ChoiceCase{"answeredWithoutAKeychain", Chooser::answersNothing, 60s, false}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
