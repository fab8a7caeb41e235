/*
 * Follows a permission from request to answer: an undetermined kind queues a prompt, and the
 * answer sets the state, runs the waiting callbacks and posts a change. The fixture collects those
 * changes as "kind=state", so the tests can tell a real change from a repeated answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Environment.h"
#include "platform/permission/PermissionCenter.h"
#include "platform/permission/PermissionKind.h"
#include "support/TestEnvironment.h"

namespace platform {
namespace {

// Being a global, it registers the kind before the tests run. A state outside this list is not
// allowed for the kind.
const PermissionKind::Registration camera("test-camera", {"notDetermined", "granted", "denied"});

class PermissionCenterTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;
    PermissionCenter& center = PermissionCenter::current();
    std::vector<std::string> changes;
    // Declared after changes, so it is destroyed before the vector that its callback writes to.
    NotificationCenter::Subscription watching = test.environment().notificationCenter().subscribe(
        PermissionCenter::permissionStateDidChangeNotification,
        [this](const Notification& note) { changes.push_back(note.userInfo["kind"].get<std::string>() + "=" + note.userInfo["state"].get<std::string>()); });
};

TEST_F(PermissionCenterTest, aRequestWaitsAsAPromptUntilTheUserAnswers) {
    std::vector<std::string> answers;
    EXPECT_EQ(center.state("test-camera"), "notDetermined");
    EXPECT_TRUE(center.request("test-camera", "test-camera", [&](const std::string& state) { answers.push_back(state); }));
    // A second request for the same kind is not merged with the first: it keeps its own prompt and
    // callback. One answer then settles both, in the order of the requests, and posts one change.
    EXPECT_TRUE(center.request("test-camera", "test-camera-again", [&](const std::string& state) { answers.push_back(state + "2"); }));
    ASSERT_EQ(center.pending().size(), 2u);
    EXPECT_EQ(center.pending()[1].prompt, "test-camera-again");
    EXPECT_TRUE(answers.empty());

    center.answer("test-camera", "granted");
    EXPECT_EQ(answers, (std::vector<std::string>{"granted", "granted2"}));
    EXPECT_TRUE(center.pending().empty());
    EXPECT_EQ(changes, std::vector<std::string>{"test-camera=granted"});
}

TEST_F(PermissionCenterTest, aDeterminedKindShowsNoPromptAndTheSettingChangesItDirectly) {
    center.answer("test-camera", "denied");
    bool called = false;
    // False means that no prompt was queued. The callback does not run either, so a caller has to
    // read the state itself.
    EXPECT_FALSE(center.request("test-camera", "test-camera", [&](const std::string&) { called = true; }));
    EXPECT_TRUE(center.pending().empty());
    EXPECT_FALSE(called);
    center.answer("test-camera", "denied");
    // Going back to notDetermined makes the kind ask again, as the next request shows.
    center.answer("test-camera", "notDetermined");
    EXPECT_TRUE(center.request("test-camera", "test-camera"));
    EXPECT_EQ(changes, (std::vector<std::string>{"test-camera=denied", "test-camera=notDetermined"})) << "an unchanged state posts nothing";
}

TEST_F(PermissionCenterTest, kindsAreFoundByTheNameTheirPieceRegistered) {
    const PermissionKind* kind = PermissionKind::find("test-camera");
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->allows("granted"));
    EXPECT_FALSE(kind->allows("always"));
    EXPECT_EQ(PermissionKind::find("test-unknown"), nullptr);
}

}  // namespace
}  // namespace platform
