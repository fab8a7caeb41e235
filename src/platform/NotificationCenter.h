#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct Notification {
    std::string name;
    const void* sender = nullptr;
    nlohmann::json userInfo;  // an object, or null when the poster sent no payload
};

// In-process broadcasts by name. Delivery is synchronous: every handler subscribed when the
// post starts has run when post() returns (unless it was unsubscribed meanwhile).
class NotificationCenter {
    struct Entry;
    struct Registry;

public:
    using Handler = std::function<void(const Notification&)>;

    // Ends its subscription when destroyed; safe to outlive the centre.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();
        void cancel();
        bool active() const;
        const std::string& name() const;

    private:
        friend class NotificationCenter;
        Subscription(std::weak_ptr<Registry> registry, std::shared_ptr<Entry> entry);
        std::weak_ptr<Registry> registry_;
        std::shared_ptr<Entry> entry_;
    };

    // A listener's set of subscriptions: unsubscribe one name, or all of them at once.
    class Subscriptions {
    public:
        void add(Subscription subscription);
        void remove(const std::string& name);
        void clear() { items_.clear(); }
        std::size_t size() const { return items_.size(); }

    private:
        std::vector<Subscription> items_;
    };

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    [[nodiscard]] Subscription subscribe(const std::string& name, Handler handler);
    void post(const std::string& name, const void* sender = nullptr,
              nlohmann::json userInfo = nullptr) const;
    std::size_t listenerCount(const std::string& name) const;

private:
    std::shared_ptr<Registry> registry_;
};

}  // namespace platform
