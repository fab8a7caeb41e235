/*
 * Lets a GLib main context run a MainQueue's tasks through a custom GSource. On each iteration
 * GLib asks prepare how long it may sleep, asks check after polling, and calls dispatch when a
 * task is due; dispatch runs the tasks and then the listeners. The queue calls back through two
 * handlers, one to wake the context and one to run it nested, and the destructor clears both.
 */
#include "gtk/platform/MainLoopSource.h"

#include <chrono>
#include <climits>
#include <cmath>

namespace platform::gtk {

// GLib allocates this block and passes it around as a GSource*, so base must stay the first member
// for the casts back to work. No constructor runs on it.
struct MainLoopSource::Source {
    GSource base;
    MainLoopSource* owner;
};

namespace {

// GLib keeps a pointer to this table for the source's whole life, so it is static. The constructor
// fills it because the callbacks are private members.
GSourceFuncs sourceFuncs{};

}  // namespace

MainLoopSource::MainLoopSource(MainQueue& queue, GMainContext* context)
    : queue_(queue), context_(context ? context : g_main_context_get_thread_default()) {
    if (context_ == nullptr) context_ = g_main_context_default();
    g_main_context_ref(context_);
    sourceFuncs.prepare = &MainLoopSource::prepare;
    sourceFuncs.check = &MainLoopSource::check;
    sourceFuncs.dispatch = &MainLoopSource::dispatch;
    source_ = reinterpret_cast<Source*>(g_source_new(&sourceFuncs, sizeof(Source)));
    source_->owner = this;
    g_source_set_name(&source_->base, "trakko main queue");
    g_source_attach(&source_->base, context_);
    queue_.adoptCurrentThread();
    GMainContext* wakeContext = context_;
    // Captures the context rather than this object, and g_main_context_wakeup may be called from
    // any thread.
    queue_.setWakeHandler([wakeContext] { g_main_context_wakeup(wakeContext); });
    queue_.setNestedRunner(
        [this](const std::function<bool()>& condition, double timeoutSeconds) { return iterateUntil(condition, timeoutSeconds); });
}

MainLoopSource::~MainLoopSource() {
    // The nested runner points to this object, so both handlers are cleared before the source is
    // detached.
    queue_.setWakeHandler({});
    queue_.setNestedRunner({});
    g_source_destroy(&source_->base);
    g_source_unref(&source_->base);
    g_main_context_unref(context_);
}

bool MainLoopSource::due() const {
    const auto next = queue_.nextDueTime();
    return next && *next <= queue_.clock().now();
}

// The result is a poll timeout: -1 sleeps until woken, 0 means ready now.
int MainLoopSource::millisecondsToNext() const {
    const auto next = queue_.nextDueTime();
    if (!next) return -1;
    // A virtual clock moves only when told: nothing becomes due by waiting.
    if (queue_.clock().isVirtual()) return *next <= queue_.clock().now() ? 0 : -1;
    const double wait = (*next - queue_.clock().now()) * 1000.0;
    if (wait <= 0) return 0;
    // Rounds up, since waking early would find nothing due and poll again: 12.3 ms waits 13. Very
    // long waits are capped at INT_MAX.
    return wait >= INT_MAX ? INT_MAX : static_cast<int>(std::ceil(wait));
}

gboolean MainLoopSource::prepare(GSource* source, gint* timeout) {
    auto* self = reinterpret_cast<Source*>(source)->owner;
    *timeout = self->millisecondsToNext();
    return *timeout == 0;
}

gboolean MainLoopSource::check(GSource* source) { return reinterpret_cast<Source*>(source)->owner->due(); }

gboolean MainLoopSource::dispatch(GSource* source, GSourceFunc, gpointer) {
    reinterpret_cast<Source*>(source)->owner->turn();
    return G_SOURCE_CONTINUE;
}

void MainLoopSource::turn() {
    // A wake that ran no task does not disturb the listeners. A listener must not add another one
    // here, as that could invalidate the loop over the vector.
    if (queue_.runDue() == 0) return;
    for (const auto& listener : listeners_) listener();
}

// Measures real time even when the queue's clock is virtual. The condition is tested before the
// first iteration, so with a timeout of 0 it is tested exactly once.
bool MainLoopSource::iterateUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(timeoutSeconds));
    // A timer source bounds each blocking iteration, so that the deadline is kept.
    GSource* tick = g_timeout_source_new(50);
    // The callback does nothing; its firing makes a blocking iteration return about every 50 ms,
    // which is also how far the deadline can be overrun when handlers are quick.
    g_source_set_callback(tick, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(tick, context_);
    bool met = condition();
    while (!met && steady_clock::now() < deadline) {
        g_main_context_iteration(context_, TRUE);
        met = condition();
    }
    g_source_destroy(tick);
    g_source_unref(tick);
    return met;
}

}  // namespace platform::gtk
