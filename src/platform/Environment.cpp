/*
 * Sets up an environment, makes it the current one and hands out its platform pieces. The
 * constructor prepares the clock, main queue, screen and data directory; the other pieces are made
 * on first request under piecesMutex_, so concurrent first calls get the same object. The
 * destructor drops the shared instances, then the pieces that may depend on the clock or the data
 * directory, and restores the previous environment. Environments therefore nest like a stack and
 * have to be destroyed in reverse order of creation.
 */
#include "platform/Environment.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Screen.h"
#include "platform/net/CookieStore.h"
#include "platform/FileKeychain.h"
#include "platform/Keychain.h"
#include "platform/MemoryKeychain.h"
#include "platform/UserDefaults.h"

namespace platform {
namespace {

std::atomic<Environment*> currentEnvironment{nullptr};

constexpr const char* preferencesFile = "Preferences.json";
constexpr const char* keychainDirectory = "Keychain";

std::filesystem::path makeTemporaryDirectory() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string; afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "trakko-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fputs("fatal: cannot create a temporary data directory\n", stderr);
        std::abort();
    }
    return pattern;
}

}  // namespace

Environment::Environment() : Environment(Options{}) {}

Environment::Environment(Options options) : options_(std::move(options)) {
    clock_ = options_.clock ? options_.clock : std::make_shared<VirtualClock>();
    mainQueue_ = std::make_unique<MainQueue>(clock_);
    mainScreen_ = std::make_unique<Screen>();
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = makeTemporaryDirectory();
        ownsDataDir_ = true;
    } else {
        std::error_code ignored;
        std::filesystem::create_directories(dataDir_, ignored);
        // Writes that a killed run left unfinished; no file is written before this.
        AtomicFile::removeStaleTemporariesIn(dataDir_);
    }
    // Comes last, so that current() does not give out an environment whose data directory is still
    // being prepared.
    previous_ = currentEnvironment.exchange(this);
}

// The first number is 1. A thread's fresh RememberedShared holds 0, which therefore matches no
// environment and forces a real lookup.
std::uint64_t Environment::nextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Environment::~Environment() {
    // Shared instances go first, newest first, while the platform pieces still exist.
    serial_.store(nextSerial(), std::memory_order_relaxed);
    {
        std::lock_guard lock(sharedMutex_);
        // The map has no order of its own, hence the separate list. An instance whose make() asks
        // for another one is recorded after it, and so is destroyed before the one it used.
        for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) shared_.erase(*it);
    }
    // Done by hand while current() still gives this environment and before a temporary data
    // directory is removed.
    sharedCookies_.reset();
    userDefaults_.reset();
    keychain_.reset();
    currentEnvironment.store(previous_);
    if (ownsDataDir_) {
        std::error_code ignored;
        // The error_code overload keeps a file system error from being thrown out of the
        // destructor; a directory that cannot be removed simply stays.
        std::filesystem::remove_all(dataDir_, ignored);
    }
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

// Can run with piecesMutex_ held, since a FileKeychain reports from its constructor. That mutex is
// not recursive, so a logger must not ask the environment for a piece that takes it.
void Environment::report(const std::string& text) const {
    if (options_.logger) options_.logger(text);
}

Bundle& Environment::bundle() {
    std::lock_guard lock(piecesMutex_);
    if (!bundle_) bundle_ = std::make_unique<Bundle>(options_.resourcesDir);
    return *bundle_;
}

UserDefaults& Environment::userDefaults() {
    std::lock_guard lock(piecesMutex_);
    if (!userDefaults_) {
        userDefaults_ = std::make_unique<UserDefaults>(
            dataDir_ / preferencesFile, [this](const std::string& text) { report(text); });
    }
    return *userDefaults_;
}

Keychain& Environment::keychain() {
    std::lock_guard lock(piecesMutex_);
    if (!keychain_) {
        if (options_.keychainBackend) {
            // A supplied back end wins over the kind. Moving it out of the options is fine because
            // keychain_ is set from then on and this branch is not reached again.
            keychain_ = std::move(options_.keychainBackend);
        } else if (options_.keychain == KeychainKind::file) {
            keychain_ = std::make_unique<FileKeychain>(
                dataDir_ / keychainDirectory, [this](const std::string& text) { report(text); });
        } else {
            keychain_ = std::make_unique<MemoryKeychain>();
        }
    }
    return *keychain_;
}

}  // namespace platform

namespace platform {

Localization& Environment::localization() {
    std::lock_guard lock(piecesMutex_);
    if (!localization_) {
        localization_ = std::make_unique<Localization>(
            options_.resourcesDir / "strings", std::vector<std::string>{"nb", "en"},
            [this](const std::string& text) { report(text); });
    }
    return *localization_;
}

Device& Environment::device() {
    std::lock_guard lock(piecesMutex_);
    if (!device_) device_ = std::make_unique<Device>();
    return *device_;
}

Screen* Environment::mainScreen() {
    std::lock_guard lock(piecesMutex_);
    return mainScreen_.get();
}

// Destroys the screen held before, so pointers obtained earlier from mainScreen() become invalid.
// Null is accepted and stands for a device without a screen.
void Environment::setMainScreen(std::unique_ptr<Screen> screen) {
    std::lock_guard lock(piecesMutex_);
    mainScreen_ = std::move(screen);
}

Reachability& Environment::reachability() {
    std::lock_guard lock(piecesMutex_);
    if (!reachability_) {
        reachability_ = options_.reachability ? std::move(options_.reachability)
                                              : std::make_unique<Reachability>();
    }
    return *reachability_;
}

CookieStore& Environment::sharedCookieStore() {
    std::lock_guard lock(piecesMutex_);
    if (!sharedCookies_) sharedCookies_ = std::make_unique<CookieStore>(*clock_);
    return *sharedCookies_;
}

}  // namespace platform
