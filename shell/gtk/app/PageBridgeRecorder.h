#pragma once

#include <memory>

namespace sim {
class EventJournal;
}

namespace trakko {

// Records the bridge traffic of the window's pages in the journal, as the pages meet it: a
// script at the start of every top-level page wraps the page's bridge script (Jockey) so that
// each native message the page receives (Jockey.trigger) and each event it sends
// (Jockey.send) is posted back to native code, where it becomes a journal entry ("id",
// "type", "payload"). A message native code sends to a page without the bridge script, or
// while none is shown, is not seen. Covers the web views made while it lives (the WebKitGTK
// engine's maker is installed again when it ends). Main thread.
class PageBridgeRecorder {
public:
    explicit PageBridgeRecorder(sim::EventJournal& journal);
    ~PageBridgeRecorder();
    PageBridgeRecorder(const PageBridgeRecorder&) = delete;
    PageBridgeRecorder& operator=(const PageBridgeRecorder&) = delete;

    // Where the pages' reports go; the web views may outlive the recorder, which then lets go.
    struct Sink {
        sim::EventJournal* journal;
    };

private:
    std::shared_ptr<Sink> sink_;
};

}  // namespace trakko
