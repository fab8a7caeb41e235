#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Clock.h"
#include "platform/Keychain.h"
#include "platform/Reachability.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

namespace platform {

class Bundle;
class CookieStore;
class Device;
class Localization;
class Screen;
class UserDefaults;

// One run of the application: owns the platform pieces and the lazily created shared
// instances that the system reaches through class-level accessors. Constructing one makes it
// the current environment; destroying it restores the previous one. A test makes its own and
// throws it away, so nothing leaks between tests.
class Environment {
public:
    enum class KeychainKind { memory, file };
    using Logger = std::function<void(const std::string&)>;

    struct Options {
        std::shared_ptr<Clock> clock;            // a VirtualClock when empty
        std::filesystem::path resourcesDir;      // the application bundle's resources
        std::filesystem::path dataDir;           // private data; a fresh temporary one when empty
        KeychainKind keychain = KeychainKind::memory;
        std::unique_ptr<Keychain> keychainBackend;  // replaces the kind above (a desktop store)
        Logger logger;                           // where the platform reports its own faults
        std::unique_ptr<Reachability> reachability;  // a settable one, reachable via Wi-Fi, when empty
    };

    Environment();
    explicit Environment(Options options);
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // The current environment; a missing one is a defect of the program and stops it.
    static Environment& current();
    static bool exists();

    Clock& clock() { return *clock_; }
    MainQueue& mainQueue() { return *mainQueue_; }
    NotificationCenter& notificationCenter() { return notificationCenter_; }
    const std::filesystem::path& dataDirectory() const { return dataDir_; }

    Bundle& bundle();
    UserDefaults& userDefaults();
    Keychain& keychain();
    Localization& localization();
    Device& device();
    // The main screen; none on a device without one.
    Screen* mainScreen();
    void setMainScreen(std::unique_ptr<Screen> screen);
    Reachability& reachability();
    // The shared HTTP cookie store (not the web views' pools).
    CookieStore& sharedCookieStore();

    // The shared instance of T, created with make() (returning a std::unique_ptr to T) on first
    // use; safe against concurrent first calls. Instances are destroyed with the environment,
    // newest first. Each thread remembers the instance it found last, so that a repeated
    // lookup costs neither the lock nor the map.
    template <class T, class Make>
    T& shared(Make&& make) {
        thread_local RememberedShared remembered;
        const auto serial = serial_.load(std::memory_order_relaxed);
        if (remembered.environment == serial) return *static_cast<T*>(remembered.instance);
        T& found = lookUpShared<T>(make);
        remembered = {serial, &found};
        return found;
    }

    template <class T>
    T* existingShared() {
        std::lock_guard lock(sharedMutex_);
        auto found = shared_.find(typeid(T));
        return found == shared_.end() ? nullptr : static_cast<T*>(found->second.get());
    }

private:
    // An instance a thread found, and the serial of the environment it belongs to.
    struct RememberedShared {
        std::uint64_t environment = 0;
        void* instance = nullptr;
    };

    template <class T, class Make>
    T& lookUpShared(Make& make) {
        std::lock_guard lock(sharedMutex_);
        auto found = shared_.find(typeid(T));
        if (found != shared_.end()) return *static_cast<T*>(found->second.get());
        std::unique_ptr<T> made = make();
        T* raw = made.get();
        shared_.emplace(typeid(T), std::shared_ptr<void>(std::move(made)));
        creationOrder_.push_back(typeid(T));
        return *raw;
    }

    // A number no other environment of the process has had or will have; renewed when the
    // shared instances start to go, so that no thread finds a remembered one any more.
    static std::uint64_t nextSerial();

    void report(const std::string& text) const;

    Options options_;
    std::shared_ptr<Clock> clock_;
    std::unique_ptr<MainQueue> mainQueue_;
    NotificationCenter notificationCenter_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;

    std::mutex piecesMutex_;
    std::unique_ptr<Bundle> bundle_;
    std::unique_ptr<UserDefaults> userDefaults_;
    std::unique_ptr<Keychain> keychain_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Screen> mainScreen_;
    std::unique_ptr<Reachability> reachability_;
    std::unique_ptr<CookieStore> sharedCookies_;

    std::atomic<std::uint64_t> serial_{nextSerial()};
    std::recursive_mutex sharedMutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
    std::vector<std::type_index> creationOrder_;
    Environment* previous_ = nullptr;
};

}  // namespace platform
