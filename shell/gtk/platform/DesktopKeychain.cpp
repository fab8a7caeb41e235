/*
 * Forwards keychain calls to a back end settled on first use. A detached thread runs the chooser
 * and leaves its result in the shared Choice, where backend() waits for it for a limited time
 * before turning to the fallback.
 */
#include "gtk/platform/DesktopKeychain.h"

#include <condition_variable>
#include <thread>

namespace platform::gtk {

// Shared with the choosing thread, which may still run after the keychain is gone.
struct DesktopKeychain::Choice {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::unique_ptr<Keychain> made;
};

DesktopKeychain::DesktopKeychain(Maker choose, Maker fallback, std::chrono::milliseconds patience)
    : choice_(std::make_shared<Choice>()), fallback_(std::move(fallback)), patience_(patience) {
    std::thread([choice = choice_, choose = std::move(choose)] {
        // Choosing happens outside the lock: a waiting backend() must take the mutex again to time
        // out, and would otherwise be held up beyond its patience.
        auto made = choose();
        const std::lock_guard<std::mutex> lock(choice->mutex);
        choice->made = std::move(made);
        choice->done = true;
        choice->answered.notify_all();
    }).detach();
}

DesktopKeychain::~DesktopKeychain() = default;

Keychain& DesktopKeychain::backend() const {
    // Simultaneous first users wait here for a single decision. A back end that arrives after it
    // stays unused in Choice.
    std::call_once(decided_, [this] {
        std::unique_lock<std::mutex> lock(choice_->mutex);
        if (choice_->answered.wait_for(lock, patience_, [this] { return choice_->done; })) {
            backend_ = std::move(choice_->made);
        }
        lock.unlock();
        if (!backend_) backend_ = fallback_();
    });
    return *backend_;
}

bool DesktopKeychain::setData(const std::string& key, const std::string& bytes) { return backend().setData(key, bytes); }

std::optional<std::string> DesktopKeychain::data(const std::string& key) const { return backend().data(key); }

bool DesktopKeychain::remove(const std::string& key) { return backend().remove(key); }

bool DesktopKeychain::removeAll() { return backend().removeAll(); }

}  // namespace platform::gtk
