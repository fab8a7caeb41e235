/*
 * Sets up the process environment for the gtk tests and, where no display or session bus is named
 * in it, starts Xvfb and dbus-daemon as children. Each child reports where it can be reached as a
 * first line on a pipe, and that is exported with setenv for the toolkit to find. The object must
 * therefore exist before GTK is initialised and outlive its use. On a failure problem_ holds the
 * reason and ready_ stays false; the destructor stops whatever was started.
 */
#include "GtkTestDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gtk_testing {
namespace {

// A variable that is set but empty counts as not set.
bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Starts a program with its standard output on a pipe; returns its first line.
pid_t spawnReadingLine(const char* const argv[], std::string& line, int extraFd = -1) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // A process group of its own keeps a Ctrl-C in the terminal from reaching the server
        // directly.
        setpgid(0, 0);
        close(fds[0]);
        const int target = extraFd >= 0 ? extraFd : STDOUT_FILENO;
        // If the pipe already has the wanted number, dup2 would do nothing and the close would
        // shut the pipe itself.
        if (fds[1] != target) {
            dup2(fds[1], target);
            close(fds[1]);
        }
        const int null = open("/dev/null", O_WRONLY);
        if (extraFd >= 0) dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], const_cast<char* const*>(argv));
        // Reached only when the program could not be started. The pipe then closes and the parent
        // gets an empty line.
        _exit(127);
    }
    // While the parent held this end open, a child that died without a line would leave the read
    // below waiting forever.
    close(fds[1]);
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(fds[0]);
    return pid;
}

void stop(pid_t pid) {
    // A server never started has pid -1, and kill(-1) would signal every process the user may
    // signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

GtkTestDisplay::GtkTestDisplay() {
    // The last argument 0 leaves a value given from outside in place, here and below.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GTK_A11Y", "none", 0);
    setenv("GSETTINGS_BACKEND", "memory", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    // WebKit's sandbox cannot start as root; the tests then run without it.
    if (geteuid() == 0) setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 0);
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !startXvfb()) return;
    if (!set("DBUS_SESSION_BUS_ADDRESS") && !startBus()) return;
    ready_ = true;
}

GtkTestDisplay::~GtkTestDisplay() {
    stop(bus_);
    stop(xvfb_);
    if (!busDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(busDir_, ignored);
    }
}

bool GtkTestDisplay::startXvfb() {
    // Xvfb writes the display number it chose to the descriptor given with -displayfd.
    const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
    std::string number;
    xvfb_ = spawnReadingLine(argv, number, 3);
    if (xvfb_ <= 0 || number.empty()) {
        problem_ = "cannot start Xvfb (install xvfb, or run with a DISPLAY)";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
}

bool GtkTestDisplay::writeBusConfig(std::string& configFile) {
    std::string dir = (std::filesystem::temp_directory_path() / "trakko-bus-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so dir is the real path from here on.
    if (!mkdtemp(dir.data())) return false;
    // Kept before the next steps, so the destructor removes the directory even if they fail.
    busDir_ = dir;
    serviceDir_ = dir + "/services";
    std::filesystem::create_directory(serviceDir_);
    configFile = dir + "/session.conf";
    std::ofstream config(configFile);
    config << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
              "  \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
              "<busconfig>\n  <type>session</type>\n"
              "  <listen>unix:dir=" << dir << "</listen>\n  <auth>EXTERNAL</auth>\n"
              "  <servicedir>" << serviceDir_ << "</servicedir>\n"
              "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
              "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
    // Flushing first lets a failed write show in the result, and the daemon reads a complete file.
    return static_cast<bool>(config.flush());
}

bool GtkTestDisplay::startBus() {
    std::string configFile;
    if (!writeBusConfig(configFile)) {
        problem_ = "cannot write a session bus configuration in the temporary directory";
        return false;
    }
    const std::string configOption = "--config-file=" + configFile;
    const char* argv[] = {"dbus-daemon", configOption.c_str(), "--nofork", "--print-address", nullptr};
    std::string address;
    bus_ = spawnReadingLine(argv, address);
    if (bus_ <= 0 || address.empty()) {
        problem_ = "cannot start a session bus (install dbus-daemon)";
        return false;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return true;
}

}  // namespace gtk_testing
