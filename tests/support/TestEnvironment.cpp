/*
 * Builds the platform environment a test runs in and keeps hold of the virtual clock that drives
 * it.
 */
#include "support/TestEnvironment.h"

#include "BuildPaths.h"

namespace testing_support {

std::filesystem::path buildResourcesDir() { return TRAKKO_RESOURCES_DIR; }

TestEnvironment::TestEnvironment() : TestEnvironment(Options{}) {}

TestEnvironment::TestEnvironment(Options options)
    : clock_(std::make_shared<platform::VirtualClock>()) {
    platform::Environment::Options environmentOptions;
    // Both sides share one clock object, so clock() shows the time reached by advancing the
    // environment's queue.
    environmentOptions.clock = clock_;
    environmentOptions.resourcesDir = options.resourcesDir;
    environmentOptions.dataDir = options.dataDir;
    environmentOptions.keychain = options.keychain;
    environment_ = std::make_unique<platform::Environment>(std::move(environmentOptions));
}

}  // namespace testing_support
