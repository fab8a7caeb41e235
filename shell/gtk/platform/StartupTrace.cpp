/*
 * Writes a line with the milliseconds since process start as startup milestones are reached.
 * Starting the trace sets the output and the time origin; later marks come from callers, from
 * signal handlers on the window and the web context, and from page load events. A bit mask shared
 * by these paths keeps a listed milestone from being written twice. The stream must outlive the
 * trace's use of it.
 */
#include "gtk/platform/StartupTrace.h"

#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace platform::gtk {
namespace {

// A milestone's position is its bit in the mask, so the names must match the marked texts exactly
// and the list must fit the bits of an unsigned.
constexpr std::array<std::string_view, 12> milestones = {
    "process start",        "main",              "gtk initialised", "environment", "window",     "launched",
    "web process launched", "page request sent", "first frame",     "page committed", "page loaded", "page failed"};

// Boot time counts suspended time too and shares its origin with the kernel's process start time,
// so the two can be subtracted.
double bootClockSeconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Field 22 of /proc/self/stat: the start in clock ticks since boot (after the parenthesised
// command name, which may hold blanks).
double processStartSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The last parenthesis is sought because the command name may itself contain some.
    const auto close = text.rfind(')');
    // When the start cannot be read, the current time stands in and milestones count from the
    // start of the trace.
    if (close == std::string::npos) return bootClockSeconds();
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // The first field after the name is number 3. At 100 ticks per second, a field 22 of 123456
    // gives 1234.56 seconds.
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) return std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return bootClockSeconds();
}

unsigned bitOf(std::string_view milestone) {
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        if (milestones[i] == milestone) return 1u << i;
    }
    return 0;  // an unlisted milestone is written every time
}

}  // namespace

StartupTrace& StartupTrace::shared() {
    static StartupTrace trace;
    return trace;
}

void StartupTrace::start(std::ostream& out) {
    out_ = &out;
    processStart_ = processStartSeconds();
    // Written directly as zero, since a mark would show the time already elapsed; setting the bit
    // afterwards stops a later mark from repeating it.
    write(0, "process start");
    written_ |= bitOf("process start");
    mark("main");
}

void StartupTrace::mark(std::string_view milestone) {
    if (!active()) return;
    const unsigned bit = bitOf(milestone);
    // An unlisted milestone has bit 0, which never tests as written.
    if (written_ & bit) return;
    written_ |= bit;
    write(sinceProcessStart(), milestone);
}

// A start at 100.00 s and a clock now at 100.25 s give 250 ms.
double StartupTrace::sinceProcessStart() const { return (bootClockSeconds() - processStart_) * 1000.0; }

void StartupTrace::write(double milliseconds, std::string_view milestone) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", milliseconds);
    *out_ << "startup " << time << " ms " << milestone << std::endl;
}

// Must be called before the window is realized, because the frame clock is fetched in the
// "realize" handler.
void StartupTrace::watch(GtkWidget* window) {
    if (!active() || watchingWindow_) return;
    watchingWindow_ = true;
    g_signal_connect(window, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                         GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
                         if (!clock) return;
                         g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock* painted, gpointer) {
                                              StartupTrace::shared().mark("first frame");
                                              // The trace's address was given as the handler's
                                              // data to serve as the key here: after the first
                                              // painted frame the handler disconnects itself.
                                              g_signal_handlers_disconnect_by_data(painted, &StartupTrace::shared());
                                          }),
                                          &StartupTrace::shared());
                     }),
                     nullptr);
}

void StartupTrace::watchWebProcesses() {
    if (!active() || watchingWebProcesses_) return;
    watchingWebProcesses_ = true;
    g_signal_connect(webkit_web_context_get_default(), "initialize-web-process-extensions",
                     G_CALLBACK(+[](WebKitWebContext*, gpointer) {
                         StartupTrace::shared().mark("web process launched");
                     }),
                     nullptr);
}

void StartupTrace::pageLoad(const WebKitWebView* view, WebKitLoadEvent event, bool failed) {
    if (!active()) return;
    // The first view to report a load becomes the traced one, and events from other views are
    // ignored.
    if (!tracedView_) tracedView_ = view;
    if (view != tracedView_) return;
    switch (event) {
    case WEBKIT_LOAD_STARTED: mark("page request sent"); break;
    case WEBKIT_LOAD_COMMITTED: mark("page committed"); break;
    // WebKit reports a failed load as finished too, so the caller's flag tells the two apart.
    case WEBKIT_LOAD_FINISHED: mark(failed ? "page failed" : "page loaded"); break;
    case WEBKIT_LOAD_REDIRECTED: break;
    }
}

}  // namespace platform::gtk
