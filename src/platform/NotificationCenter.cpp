/*
 * Delivers named notifications to handlers listed in a registry shared by pointer. subscribe()
 * adds an entry and returns a handle that owns it jointly; the handle refers to the registry only
 * weakly, so it does not keep it alive. post() collects the matching entries under the mutex, then
 * calls their handlers in order of subscription with the mutex released.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace platform {

struct NotificationCenter::Entry {
    std::string name;
    Handler handler;
    // Atomic because post() reads it without the registry's mutex while another thread may be
    // cancelling.
    std::atomic<bool> active{true};
};

struct NotificationCenter::Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;

    void remove(const std::shared_ptr<Entry>& entry) {
        std::lock_guard lock(mutex);
        entry->active = false;
        std::erase(entries, entry);
    }
};

NotificationCenter::Subscription::Subscription(std::weak_ptr<Registry> registry,
                                               std::shared_ptr<Entry> entry)
    : registry_(std::move(registry)), entry_(std::move(entry)) {}

NotificationCenter::Subscription& NotificationCenter::Subscription::operator=(
    Subscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far must end before its entry is overwritten, or its handler
        // would stay registered with no handle to remove it.
        cancel();
        registry_ = std::move(other.registry_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

NotificationCenter::Subscription::~Subscription() { cancel(); }

void NotificationCenter::Subscription::cancel() {
    if (!entry_) return;
    // Once the registry is gone there is no list to leave, and clearing the flag is enough.
    // Resetting the entry afterwards makes a second cancel() do nothing.
    if (auto registry = registry_.lock()) {
        registry->remove(entry_);
    } else {
        entry_->active = false;
    }
    entry_.reset();
}

bool NotificationCenter::Subscription::active() const { return entry_ && entry_->active; }

const std::string& NotificationCenter::Subscription::name() const {
    // The result is a reference, so an empty handle needs a string that outlives the call.
    static const std::string none;
    return entry_ ? entry_->name : none;
}

void NotificationCenter::Subscriptions::add(Subscription subscription) {
    items_.push_back(std::move(subscription));
}

void NotificationCenter::Subscriptions::remove(const std::string& name) {
    // Dropping an item ends its subscription, through its destructor or through the move
    // assignment that overwrites it.
    std::erase_if(items_, [&](const Subscription& s) { return s.name() == name; });
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

NotificationCenter::Subscription NotificationCenter::subscribe(const std::string& name,
                                                               Handler handler) {
    auto entry = std::make_shared<Entry>();
    entry->name = name;
    entry->handler = std::move(handler);
    {
        std::lock_guard lock(registry_->mutex);
        registry_->entries.push_back(entry);
    }
    return Subscription(registry_, entry);
}

void NotificationCenter::post(const std::string& name, const void* sender,
                              nlohmann::json userInfo) const {
    // Shared pointers keep the entries alive after unlocking, so handlers may subscribe, cancel or
    // post themselves. A handler added during delivery first hears the next post.
    std::vector<std::shared_ptr<Entry>> targets;
    {
        std::lock_guard lock(registry_->mutex);
        for (const auto& entry : registry_->entries) {
            if (entry->name == name) targets.push_back(entry);
        }
    }
    const Notification notification{name, sender, std::move(userInfo)};
    for (const auto& entry : targets) {
        // Keep the handler alive for the call, even if it ends its own subscription.
        auto handler = entry->handler;
        // Checked just before the call, so a handler cancelled by an earlier one in the same post
        // is skipped.
        if (entry->active) handler(notification);
    }
}

std::size_t NotificationCenter::listenerCount(const std::string& name) const {
    std::lock_guard lock(registry_->mutex);
    return static_cast<std::size_t>(std::count_if(
        registry_->entries.begin(), registry_->entries.end(),
        [&](const auto& entry) { return entry->name == name; }));
}

}  // namespace platform
