/*
 * Keeps timed tasks in a map ordered by due time and runs them on the thread that drives the
 * queue. insert() adds a task and signals the condition variable; runUntil() loops over runDue(),
 * which takes one due task at a time and calls it with the mutex released. settle() and run() are
 * runUntil() with their own conditions. A second map from id to due time lets cancel() rebuild the
 * ordered key, so both maps must change together under the mutex.
 */
#include "platform/MainQueue.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace platform {

// Copies of a token share one State, so the count drops once, when the last copy goes. The queue
// is held by plain pointer and must outlive its tokens.
struct MainQueue::WorkToken::State {
    explicit State(MainQueue* queue) : queue(queue) {}
    ~State() { queue->endExternalWork(); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    MainQueue* queue;
};

MainQueue::MainQueue(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)), mainThread_(std::this_thread::get_id()) {
    if (!clock_) throw std::invalid_argument("MainQueue needs a clock");
}

MainQueue::TaskId MainQueue::post(Task task) { return insert(clock_->now(), std::move(task)); }

MainQueue::TaskId MainQueue::postAfter(double seconds, Task task) {
    return insert(clock_->now() + std::max(0.0, seconds), std::move(task));
}

MainQueue::TaskId MainQueue::insert(double due, Task task) {
    TaskId id;
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        // The id breaks ties: two tasks due at 5.0 with ids 3 and 4 sort as (5.0, 3), (5.0, 4),
        // the order of posting.
        tasks_.emplace(Key{due, id}, std::move(task));
        dueOf_.emplace(id, due);
        // Copied under the lock but called after it, so the handler may call back into the queue
        // without deadlocking on the mutex.
        wake = wake_;
    }
    changed_.notify_all();
    if (wake) wake();
    return id;
}

// A task that takeDue() has already taken is in neither map, so cancelling it, even from inside
// itself, gives false.
bool MainQueue::cancel(TaskId id) {
    std::lock_guard lock(mutex_);
    auto found = dueOf_.find(id);
    if (found == dueOf_.end()) return false;
    tasks_.erase(Key{found->second, id});
    dueOf_.erase(found);
    return true;
}

bool MainQueue::isMainThread() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == mainThread_;
}

void MainQueue::adoptCurrentThread() {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
}

std::optional<MainQueue::Task> MainQueue::takeDue(double now) {
    std::lock_guard lock(mutex_);
    if (tasks_.empty() || tasks_.begin()->first.first > now) return std::nullopt;
    auto node = tasks_.extract(tasks_.begin());
    dueOf_.erase(node.key().second);
    return std::move(node.mapped());
}

std::size_t MainQueue::runDue() {
    std::size_t ran = 0;
    // The clock is read again for each task, so work that a task posts for now runs in this same
    // call.
    while (auto task = takeDue(clock_->now())) {
        (*task)();
        ++ran;
    }
    return ran;
}

// Steps the clock from timer to timer instead of jumping. From 10, advance(5) with timers at 12
// and 14 stops at 12, 14 and then 15; if the task at 12 posts a one-second timer, that one runs at
// 13.
void MainQueue::advance(double seconds) {
    auto* virtualClock = dynamic_cast<VirtualClock*>(clock_.get());
    if (virtualClock == nullptr) throw std::logic_error("advance needs a virtual clock");
    const double target = clock_->now() + std::max(0.0, seconds);
    runDue();
    for (;;) {
        auto next = nextDueTime();
        if (!next || *next > target) break;
        virtualClock->setNow(*next);
        runDue();
    }
    virtualClock->setNow(target);
    runDue();
}

bool MainQueue::runUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    NestedRunner nested;
    {
        std::lock_guard lock(mutex_);
        if (std::this_thread::get_id() == mainThread_) nested = nestedRunner_;
    }
    if (nested) return nested(condition, timeoutSeconds);
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(
                                                    duration<double>(std::max(0.0, timeoutSeconds)));
    for (;;) {
        runDue();
        if (condition()) return true;
        if (steady_clock::now() >= deadline) return false;
        std::unique_lock lock(mutex_);
        auto wakeAt = deadline;
        if (!tasks_.empty()) {
            const double wait = tasks_.begin()->first.first - clock_->now();
            // A task came due after runDue() returned; go round again instead of sleeping.
            if (wait <= 0) continue;
            // Real waiting does not move a virtual clock, so its future timers must not shorten
            // the wait.
            if (!clock_->isVirtual()) {
                wakeAt = std::min(wakeAt, steady_clock::now() + duration_cast<steady_clock::duration>(
                                                                    duration<double>(wait)));
            }
        }
        // Taken under the lock that wait_until() releases, so a later post or finished work
        // differs from the snapshot and ends the wait, while a spurious wake-up does not.
        const auto before = nextId_;
        const auto work = externalWork_;
        changed_.wait_until(lock, wakeAt, [&] {
            return nextId_ != before || externalWork_ != work || stopped_;
        });
    }
}

bool MainQueue::settle(double timeoutSeconds) {
    // Timers due later do not hold this up. The condition locks the mutex itself, so runUntil()
    // must call it unlocked.
    return runUntil(
        [this] {
            std::lock_guard lock(mutex_);
            const bool dueNow = !tasks_.empty() && tasks_.begin()->first.first <= clock_->now();
            return externalWork_ == 0 && !dueNow;
        },
        timeoutSeconds);
}

MainQueue::WorkToken MainQueue::beginExternalWork() {
    {
        std::lock_guard lock(mutex_);
        ++externalWork_;
    }
    return WorkToken(std::make_shared<WorkToken::State>(this));
}

void MainQueue::endExternalWork() {
    {
        std::lock_guard lock(mutex_);
        if (externalWork_ > 0) --externalWork_;
    }
    changed_.notify_all();
}

std::size_t MainQueue::externalWorkCount() const {
    std::lock_guard lock(mutex_);
    return externalWork_;
}

std::optional<double> MainQueue::nextDueTime() const {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return std::nullopt;
    return tasks_.begin()->first.first;
}

std::size_t MainQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void MainQueue::setWakeHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(handler);
}

void MainQueue::setNestedRunner(NestedRunner runner) {
    std::lock_guard lock(mutex_);
    nestedRunner_ = std::move(runner);
}

void MainQueue::run() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = false;
    }
    // 1e9 seconds, about 31 years, serves as no limit.
    runUntil(
        [this] {
            std::lock_guard lock(mutex_);
            return stopped_;
        },
        1e9);
    std::lock_guard lock(mutex_);
    stopped_ = false;
}

void MainQueue::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

}  // namespace platform
