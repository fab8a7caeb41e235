/*
 * Checks that an environment owns one shared instance of a type and that lookups follow whichever
 * environment is current. A counter goes into the factory, so the tests can tell a newly made
 * instance from one found again. Environments are nested or replaced, and worker threads look up
 * the same instance as the main thread.
 */
#include "platform/Environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

namespace platform {
namespace {

struct Counted {
    explicit Counted(int n) : number(n) {}
    int number;
};

// The shared Counted of the current environment; made counts the instances made so far.
Counted& sharedCounted(int& made) {
    // The counter is raised before construction, so number tells which instance this is: the first
    // is 1. The factory captures made by reference and leaves it alone when an instance exists
    // already.
    return Environment::current().shared<Counted>([&made] { return std::make_unique<Counted>(++made); });
}

TEST(Environment, sharedInstanceIsMadeOncePerEnvironmentEvenInTheSameStorage) {
    int made = 0;
    std::optional<Environment> environment;
    for (int run = 1; run <= 3; ++run) {
        environment.emplace();
        SCOPED_TRACE(run);
        EXPECT_EQ(sharedCounted(made).number, run);
        EXPECT_EQ(sharedCounted(made).number, run);
        EXPECT_EQ(made, run);
        // The next emplace builds in the same storage, so an instance remembered by the
        // environment's address would come back in run 2 as number 1.
        environment.reset();
    }
}

TEST(Environment, everyThreadFindsTheCurrentEnvironmentsInstance) {
    int made = 0;
    Environment outer;
    Counted* outerSeen = &sharedCounted(made);
    Counted* innerSeen = nullptr;
    Counted* seenAfterwards = nullptr;
    {
        Environment inner;
        Counted* seenOnMain = &sharedCounted(made);
        std::thread([&] { innerSeen = &sharedCounted(made); }).join();
        EXPECT_EQ(innerSeen, seenOnMain);
        EXPECT_NE(innerSeen, outerSeen);
    }
    // The inner environment has ended here, so a new thread has to find the outer one again.
    std::thread([&] { seenAfterwards = &sharedCounted(made); }).join();
    EXPECT_EQ(seenAfterwards, outerSeen);
    EXPECT_EQ(&sharedCounted(made), outerSeen);
    EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace platform
