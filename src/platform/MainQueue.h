#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/Clock.h"

namespace platform {

// The main thread's run loop: tasks posted now or after a delay, run in order of due time
// (ties in order of posting). Posting and cancelling are safe from any thread; tasks run only
// on the thread that drives the queue.
class MainQueue {
public:
    using Task = std::function<void()>;
    using TaskId = std::uint64_t;

    // Keeps the queue's count of outstanding outside work (a network transfer) while any copy
    // of it is alive; copies share one count, released when the last copy goes.
    class WorkToken {
    public:
        WorkToken() = default;
        void release() { state_.reset(); }
        bool active() const { return state_ != nullptr; }

    private:
        friend class MainQueue;
        struct State;
        explicit WorkToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    explicit MainQueue(std::shared_ptr<Clock> clock);
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    Clock& clock() const { return *clock_; }

    TaskId post(Task task);
    TaskId postAfter(double seconds, Task task);
    // True when the task was still pending and will not run.
    bool cancel(TaskId id);

    bool isMainThread() const;
    // Makes the calling thread the one that runs tasks (the constructing thread by default).
    void adoptCurrentThread();

    // Runs every task that is due now, including those they post for now. Returns how many ran.
    std::size_t runDue();
    // Virtual clock only: lets the given seconds pass, running each timer at its own due time.
    void advance(double seconds);
    // Runs due tasks, waiting in real time for posts from other threads (and, on a real clock,
    // for timers), until the condition holds or the real-time limit passes.
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds);
    // Runs until nothing is due now and no outside work is outstanding, bounded in real time.
    bool settle(double timeoutSeconds);

    WorkToken beginExternalWork();
    std::size_t externalWorkCount() const;

    std::optional<double> nextDueTime() const;
    std::size_t pendingCount() const;
    // Called from the posting thread after every post, so that a host loop can wake up.
    void setWakeHandler(std::function<void()> handler);
    // A host loop that drives this queue (GLib) and also delivers its own events: runUntil on
    // the main thread then turns that loop instead of waiting here, so a caller that waits
    // for an answer the host delivers (a web engine's script result) gets it.
    using NestedRunner = std::function<bool(const std::function<bool()>& condition, double timeoutSeconds)>;
    void setNestedRunner(NestedRunner runner);

    // Drives the queue in real time until stop() (headless programs).
    void run();
    void stop();

private:
    using Key = std::pair<double, TaskId>;
    TaskId insert(double due, Task task);
    std::optional<Task> takeDue(double now);
    void endExternalWork();

    std::shared_ptr<Clock> clock_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Key, Task> tasks_;
    std::unordered_map<TaskId, double> dueOf_;
    TaskId nextId_ = 1;
    std::size_t externalWork_ = 0;
    bool stopped_ = false;
    std::thread::id mainThread_;
    std::function<void()> wake_;
    NestedRunner nestedRunner_;
};

}  // namespace platform
