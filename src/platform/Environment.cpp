#include "platform/Environment.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
std::atomic<Environment*> currentEnvironment{nullptr};
}

Environment::Environment(Options options) : clock_(std::move(options.clock)) {
    if (!clock_) clock_ = std::make_shared<VirtualClock>();
    mainQueue_ = std::make_unique<MainQueue>(clock_);
    previous_ = currentEnvironment.exchange(this);
}

Environment::~Environment() {
    // Shared instances go first, newest first, while the platform pieces still exist.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) shared_.erase(*it);
    currentEnvironment.store(previous_);
}

Environment& Environment::current() {
    Environment* environment = currentEnvironment.load();
    if (environment == nullptr) {
        std::fputs("fatal: no platform environment has been created\n", stderr);
        std::abort();
    }
    return *environment;
}

bool Environment::exists() { return currentEnvironment.load() != nullptr; }

}  // namespace platform
