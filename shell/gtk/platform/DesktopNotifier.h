#pragma once

#include <string>

#include <gio/gio.h>

namespace platform::gtk {

// Local notifications (reminders) through GIO: a GNotification sent by the application, shown
// by the desktop's notification service; the same identifier replaces an earlier one.
class DesktopNotifier {
public:
    explicit DesktopNotifier(GApplication* application);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // False when the application is not registered (no bus) and nothing was sent.
    bool deliver(const std::string& identifier, const std::string& title, const std::string& body);
    void withdraw(const std::string& identifier);

private:
    GApplication* application_;
};

}  // namespace platform::gtk
