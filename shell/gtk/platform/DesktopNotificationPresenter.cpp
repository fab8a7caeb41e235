/*
 * Shows local notifications through a GApplication and leads a click back to the model. The
 * constructor adds the open action to the application; present stores the notification's index as
 * the action's target, and GIO hands it to onOpen when the notification is activated. Sounds take
 * a separate path that ends at the observer.
 */
#include "gtk/platform/DesktopNotificationPresenter.h"

#include "platform/notifications/LocalNotifications.h"

namespace platform::gtk {
namespace {

void onOpen(GSimpleAction*, GVariant* parameter, gpointer) {
    LocalNotifications::current().open(g_variant_get_uint32(parameter));
}

}  // namespace

DesktopNotificationPresenter::DesktopNotificationPresenter(GApplication* application, std::string title,
                                                           std::filesystem::path soundsDirectory)
    : application_(G_APPLICATION(g_object_ref(application))), title_(std::move(title)),
      soundsDirectory_(std::move(soundsDirectory)) {
    action_ = g_simple_action_new(openAction, G_VARIANT_TYPE_UINT32);
    g_signal_connect(action_, "activate", G_CALLBACK(onOpen), nullptr);
    g_action_map_add_action(G_ACTION_MAP(application_), G_ACTION(action_));
}

DesktopNotificationPresenter::~DesktopNotificationPresenter() {
    // The application's action map holds a reference of its own, so releasing ours alone would
    // leave the action in place.
    g_action_map_remove_action(G_ACTION_MAP(application_), openAction);
    g_object_unref(action_);
    g_object_unref(application_);
}

void DesktopNotificationPresenter::present(std::size_t index, const LocalNotification& notification) {
    // Sending requires a registered application; without one the sound is still handled.
    if (g_application_get_is_registered(application_)) {
        GNotification* shown = g_notification_new(title_.c_str());
        g_notification_set_body(shown, notification.alertBody.c_str());
        g_notification_set_default_action_and_target_value(
            shown, (std::string("app.") + openAction).c_str(), g_variant_new_uint32(static_cast<guint32>(index)));
        // The identifier follows the index, so presenting index 3 again replaces the earlier
        // "reminder-3".
        g_application_send_notification(application_, ("reminder-" + std::to_string(index)).c_str(), shown);
        g_object_unref(shown);
    }
    if (!notification.soundName.empty()) playSound(notification.soundName);
}

void DesktopNotificationPresenter::playSound(const std::string& name) {
    const std::filesystem::path file = soundsDirectory_ / name;
    // A name with a slash is refused even if such a file exists, which limits sounds to files
    // directly in the directory.
    if (name.find('/') != std::string::npos || !std::filesystem::is_regular_file(file)) {
        if (soundObserver_) soundObserver_(name, false, "no such sound");
        return;
    }
    sounds_.play(file, [this, name](bool played, const std::string& problem) {
        if (soundObserver_) soundObserver_(name, played, problem);
    });
}

}  // namespace platform::gtk
