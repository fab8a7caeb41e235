#pragma once

#include <functional>
#include <vector>

#include <glib.h>

#include "platform/MainQueue.h"

namespace platform::gtk {

// Drives a MainQueue from a GLib main context: a GSource that is ready when a task is due,
// sleeps until the next timer otherwise, and is woken from any thread by a post (worker
// completions come back through MainQueue::post, which is thread-safe). After every turn that
// ran tasks the listeners are told, so that the screen can follow the model.
class MainLoopSource {
public:
    using Listener = std::function<void()>;

    // Attaches to the context (the thread-default one when null); the queue is adopted by the
    // calling thread, which must be the one that iterates the context.
    explicit MainLoopSource(MainQueue& queue, GMainContext* context = nullptr);
    ~MainLoopSource();
    MainLoopSource(const MainLoopSource&) = delete;
    MainLoopSource& operator=(const MainLoopSource&) = delete;

    void addTurnListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // Iterates the context until the condition holds or the real-time limit passes.
    bool iterateUntil(const std::function<bool()>& condition, double timeoutSeconds);

    MainQueue& queue() { return queue_; }

private:
    struct Source;
    static gboolean prepare(GSource* source, gint* timeout);
    static gboolean check(GSource* source);
    static gboolean dispatch(GSource* source, GSourceFunc, gpointer);
    bool due() const;
    int millisecondsToNext() const;
    void turn();

    MainQueue& queue_;
    GMainContext* context_;
    Source* source_ = nullptr;
    std::vector<Listener> listeners_;
};

}  // namespace platform::gtk
