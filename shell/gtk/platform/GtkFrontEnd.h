#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <adwaita.h>

#include "gtk/platform/DesktopNotificationPresenter.h"
#include "gtk/platform/DesktopOpener.h"
#include "gtk/platform/MainLoopSource.h"
#include "gtk/platform/ScreenRenderer.h"

namespace platform {
class Environment;
}

namespace platform::gtk {

// The gtk back end of one Environment: its main queue driven by the GLib main loop, web views
// on WebKitGTK, the screen model rendered in a phone-sized (and resizable) window, addresses
// opened by the desktop, and notifications through GIO. Install it before the application
// launches; libadwaita, the application's registration and the window (which takes the
// renderer) come when the window is first presented. Push messages come through the
// UnifiedPush connector on the application's bus connection. Main thread.
class GtkFrontEnd {
public:
    struct Options {
        std::string applicationId = "org.trakko.Trakko";
        std::string title = "Trakko";
        std::filesystem::path imagesDirectory;  // the resources' "images" folder
        std::filesystem::path soundsDirectory;  // the resources' "sounds" folder
        bool registerApplication = true;        // own the application id on the session bus
        std::string mapTileTemplate;            // the maps' z/x/y raster tile address; none: no tiles
    };

    GtkFrontEnd(Environment& environment, Options options);
    ~GtkFrontEnd();
    GtkFrontEnd(const GtkFrontEnd&) = delete;
    GtkFrontEnd& operator=(const GtkFrontEnd&) = delete;

    MainLoopSource& loop() { return *loop_; }
    ScreenRenderer& renderer() { return *renderer_; }
    DesktopOpener& opener() { return *opener_; }
    DesktopNotificationPresenter& notificationPresenter() { return *presenter_; }
    GtkWindow* window() const { return window_; }  // null until first presented
    GApplication* application() const { return G_APPLICATION(application_); }

    // Shows the window (phone-sized the first time).
    void present();
    bool closed() const { return closed_; }
    // Runs the loop until the condition holds or the seconds pass; the screen is kept current.
    bool runUntil(const std::function<bool()>& condition, double timeoutSeconds);
    // Runs the loop for the seconds in real time.
    void runFor(double seconds);
    // Until the window is closed.
    void runUntilClosed();
    // A PNG of the window's content as drawn now.
    bool screenshot(const std::filesystem::path& file);

private:
    void openWindow();

    Environment& environment_;
    Options options_;
    AdwApplication* application_ = nullptr;
    std::unique_ptr<MainLoopSource> loop_;
    std::shared_ptr<ScreenRenderer> renderer_;
    std::shared_ptr<DesktopOpener> opener_;
    std::shared_ptr<DesktopNotificationPresenter> presenter_;
    GtkWindow* window_ = nullptr;
    bool closed_ = false;
};

}  // namespace platform::gtk
