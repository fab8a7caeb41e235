#pragma once

#include <string>
#include <sys/types.h>

namespace gtk_testing {

// The display and session bus the gtk tests run on: the ones present when DISPLAY (or
// WAYLAND_DISPLAY) is set, otherwise a private Xvfb and, when no session bus is set, a
// private dbus-daemon, both started here and stopped with this object. The private bus starts
// only the services whose files a test puts into serviceDirectory(), never the machine's own
// (a keyring daemon or an address book installed on the machine stays out of the tests). Also
// sets what WebKit needs on a machine without a GPU, and its sandbox-free mode as root.
class GtkTestDisplay {
public:
    GtkTestDisplay();
    ~GtkTestDisplay();
    GtkTestDisplay(const GtkTestDisplay&) = delete;
    GtkTestDisplay& operator=(const GtkTestDisplay&) = delete;

    bool ready() const { return ready_; }
    const std::string& problem() const { return problem_; }
    // Where the private bus looks for D-Bus service files; empty on a bus given from outside.
    const std::string& serviceDirectory() const { return serviceDir_; }

private:
    bool startXvfb();
    bool startBus();
    bool writeBusConfig(std::string& configFile);

    pid_t xvfb_ = -1;
    pid_t bus_ = -1;
    bool ready_ = false;
    std::string problem_;
    std::string busDir_;
    std::string serviceDir_;
};

}  // namespace gtk_testing
