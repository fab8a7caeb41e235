/*
 * Posts notifications by name and checks which handlers have run by the time post returns.
 * Subscribing hands back an object that owns the subscription, and delivery ends when that object
 * is cancelled or destroyed. The tests therefore keep these objects in locals, or in a
 * Subscriptions set that drops them by name or all together. A subscription may outlive its centre
 * and may be cancelled in the middle of a delivery.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(NotificationCenter, deliversSynchronouslyToEverySubscriberOfTheName) {
    NotificationCenter center;
    std::vector<std::string> got;
    // The returned object has to be kept: dropping it at once would end the subscription before
    // the post.
    auto a = center.subscribe("x", [&](const Notification& n) { got.push_back("a:" + n.name); });
    auto b = center.subscribe("x", [&](const Notification&) { got.push_back("b"); });
    auto other = center.subscribe("y", [&](const Notification&) { got.push_back("y"); });
    center.post("x");
    EXPECT_EQ(got, (std::vector<std::string>{"a:x", "b"}));
}

TEST(NotificationCenter, carriesSenderAndPayload) {
    NotificationCenter center;
    int sender = 0;
    std::optional<Notification> seen;
    // The notification is copied, as the reference is meant for the duration of the handler and
    // the checks come after the post.
    auto s = center.subscribe("open", [&](const Notification& n) { seen = n; });
    center.post("open", &sender, {{"packageID", "CV123"}});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->sender, &sender);
    EXPECT_EQ(seen->userInfo.at("packageID"), "CV123");
}

TEST(NotificationCenter, subscriptionEndsWithItsOwnerAndMayOutliveTheCentre) {
    int calls = 0;
    NotificationCenter::Subscription survivor;
    {
        NotificationCenter center;
        {
            auto s = center.subscribe("x", [&](const Notification&) { ++calls; });
            center.post("x");
        }
        center.post("x");
        EXPECT_EQ(center.listenerCount("x"), 0u);
        survivor = center.subscribe("x", [&](const Notification&) { ++calls; });
    }
    // The centre is gone by now, so cancelling must work without reaching into it.
    survivor.cancel();
    // The first post reached s. The second came after s had ended, and nothing was posted once
    // survivor had subscribed.
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, handlerMayUnsubscribeItselfAndOthersDuringDelivery) {
    NotificationCenter center;
    std::vector<std::string> got;
    // Declared before the first handler, which captures it by reference, and filled in after that
    // handler is subscribed.
    NotificationCenter::Subscription second;
    auto first = center.subscribe("x", [&](const Notification&) {
        got.push_back("first");
        // The first handler runs first and cancels the second while the post is still going on, so
        // the second must be skipped in this same delivery.
        second.cancel();
    });
    second = center.subscribe("x", [&](const Notification&) { got.push_back("second"); });
    center.post("x");
    EXPECT_EQ(got, (std::vector<std::string>{"first"}));
}

TEST(NotificationCenter, subscriptionsSetRemovesOneNameOrAll) {
    NotificationCenter center;
    int x = 0, y = 0;
    NotificationCenter::Subscriptions bag;
    bag.add(center.subscribe("x", [&](const Notification&) { ++x; }));
    bag.add(center.subscribe("y", [&](const Notification&) { ++y; }));
    // Ends just the subscription for x; the one for y stays until clear().
    bag.remove("x");
    center.post("x");
    center.post("y");
    bag.clear();
    center.post("y");
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
}

}  // namespace
}  // namespace platform
