#pragma once

#include <ostream>
#include <string_view>

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace platform::gtk {

// The milestones of the process's start, when asked for (trakko --trace-startup): each is
// written once, as it happens, as one line "startup <ms> ms <milestone>", the milliseconds
// counted from the process's start as the kernel records it (to its clock tick, 10 ms). The
// window's first frame, the first web process and the first page load (of the first web view
// that loads) are watched here; the steps in between are marked by the program. Main thread.
class StartupTrace {
public:
    static StartupTrace& shared();

    // Writes "process start" and "main" to the stream, which must outlive the trace.
    void start(std::ostream& out);
    bool active() const { return out_ != nullptr; }
    // Writes the milestone unless it was written before or the trace is not active.
    void mark(std::string_view milestone);

    // "web process launched" when WebKit starts its first web process.
    void watchWebProcesses();
    // "first frame" when the window has drawn for the first time.
    void watch(GtkWidget* window);
    // "page request sent", "page committed", then "page loaded" (or "page failed") of the
    // first web view that loads.
    void pageLoad(const WebKitWebView* view, WebKitLoadEvent event, bool failed);

private:
    StartupTrace() = default;
    void write(double milliseconds, std::string_view milestone);
    double sinceProcessStart() const;

    std::ostream* out_ = nullptr;
    double processStart_ = 0;  // CLOCK_BOOTTIME seconds
    const WebKitWebView* tracedView_ = nullptr;
    bool watchingWindow_ = false;
    bool watchingWebProcesses_ = false;
    unsigned written_ = 0;  // bit per milestone already written
};

}  // namespace platform::gtk
