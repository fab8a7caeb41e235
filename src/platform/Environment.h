#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

namespace platform {

// One run of the application: owns the platform pieces and the lazily created shared
// instances that the system reaches through class-level accessors. Constructing one makes it
// the current environment; destroying it restores the previous one. A test makes its own and
// throws it away, so nothing leaks between tests.
class Environment {
public:
    struct Options {
        std::shared_ptr<Clock> clock;  // a VirtualClock when empty
    };

    explicit Environment(Options options = {});
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // The current environment; a missing one is a defect of the program and stops it.
    static Environment& current();
    static bool exists();

    Clock& clock() { return *clock_; }
    MainQueue& mainQueue() { return *mainQueue_; }
    NotificationCenter& notificationCenter() { return notificationCenter_; }

    // The shared instance of T, created with make() on first use; safe against concurrent
    // first calls. Instances are destroyed with the environment, newest first.
    template <class T>
    T& shared(const std::function<std::unique_ptr<T>()>& make) {
        std::lock_guard lock(sharedMutex_);
        auto found = shared_.find(typeid(T));
        if (found != shared_.end()) return *static_cast<T*>(found->second.get());
        std::unique_ptr<T> made = make();
        T* raw = made.get();
        shared_.emplace(typeid(T), std::shared_ptr<void>(std::move(made)));
        creationOrder_.push_back(typeid(T));
        return *raw;
    }

    template <class T>
    T* existingShared() {
        std::lock_guard lock(sharedMutex_);
        auto found = shared_.find(typeid(T));
        return found == shared_.end() ? nullptr : static_cast<T*>(found->second.get());
    }

private:
    std::shared_ptr<Clock> clock_;
    std::unique_ptr<MainQueue> mainQueue_;
    NotificationCenter notificationCenter_;
    std::recursive_mutex sharedMutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
    std::vector<std::type_index> creationOrder_;
    Environment* previous_ = nullptr;
};

}  // namespace platform
