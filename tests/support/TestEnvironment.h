#pragma once

#include <filesystem>
#include <memory>

#include "platform/Environment.h"

namespace testing_support {

// The source tree's resources folder.
std::filesystem::path buildResourcesDir();

// An environment for one test: the project's real resources, a virtual clock, a memory
// keychain and a fresh temporary data directory, all gone when the test ends.
class TestEnvironment {
public:
    struct Options {
        std::filesystem::path resourcesDir = buildResourcesDir();
        std::filesystem::path dataDir;  // temporary when empty
        platform::Environment::KeychainKind keychain = platform::Environment::KeychainKind::memory;
    };

    TestEnvironment();
    explicit TestEnvironment(Options options);

    platform::Environment& environment() { return *environment_; }
    platform::MainQueue& queue() { return environment_->mainQueue(); }
    platform::VirtualClock& clock() { return *clock_; }

private:
    std::shared_ptr<platform::VirtualClock> clock_;
    std::unique_ptr<platform::Environment> environment_;
};

}  // namespace testing_support
