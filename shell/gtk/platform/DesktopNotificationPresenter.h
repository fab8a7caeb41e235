#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gio/gio.h>

#include "gtk/platform/SoundPlayer.h"
#include "platform/notifications/LocalNotificationPresenter.h"

namespace platform::gtk {

// Local notifications as desktop notifications (GNotification): the application's name as
// title, the notification's text as body, and as default action "app.open-notification" with
// the notification's index, which leads back into the application (LocalNotifications::open).
// A named sound from the sounds directory plays through GStreamer where it can be decoded;
// an observer hears how each ended.
class DesktopNotificationPresenter final : public LocalNotificationPresenter {
public:
    static constexpr const char* openAction = "open-notification";

    DesktopNotificationPresenter(GApplication* application, std::string title, std::filesystem::path soundsDirectory);
    ~DesktopNotificationPresenter() override;

    using SoundObserver = std::function<void(const std::string& name, bool played, const std::string& problem)>;

    void present(std::size_t index, const LocalNotification& notification) override;
    void setSoundObserver(SoundObserver observer) { soundObserver_ = std::move(observer); }

private:
    void playSound(const std::string& name);

    GApplication* application_;
    std::string title_;
    std::filesystem::path soundsDirectory_;
    GSimpleAction* action_ = nullptr;
    SoundPlayer sounds_;
    SoundObserver soundObserver_;
};

}  // namespace platform::gtk
