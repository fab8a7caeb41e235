/*
 * Sends and withdraws desktop notifications through a GApplication it holds a reference to; while
 * that is not registered, deliver returns false and withdraw does nothing.
 */
#include "gtk/platform/DesktopNotifier.h"

namespace platform::gtk {

DesktopNotifier::DesktopNotifier(GApplication* application)
    : application_(G_APPLICATION(g_object_ref(application))) {}

DesktopNotifier::~DesktopNotifier() { g_object_unref(application_); }

bool DesktopNotifier::deliver(const std::string& identifier, const std::string& title, const std::string& body) {
    if (!g_application_get_is_registered(application_)) return false;
    GNotification* notification = g_notification_new(title.c_str());
    g_notification_set_body(notification, body.c_str());
    // A second delivery with the same identifier replaces the first. The result below means handed
    // to GIO, not seen by the user.
    g_application_send_notification(application_, identifier.c_str(), notification);
    g_object_unref(notification);
    return true;
}

void DesktopNotifier::withdraw(const std::string& identifier) {
    if (g_application_get_is_registered(application_))
        g_application_withdraw_notification(application_, identifier.c_str());
}

}  // namespace platform::gtk
