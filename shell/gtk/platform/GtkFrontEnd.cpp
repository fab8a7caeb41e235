/*
 * Connects one Environment to the GTK desktop: the constructor installs the renderer, the web,
 * geocoding, camera and notification back ends in the process-wide registries, and no window
 * exists until present() first asks for one. From then on the GLib main loop drives everything:
 * each turn that ran tasks schedules a renderer sync, and the run methods end in
 * MainLoopSource::iterateUntil with different conditions. Closing the window only sets a flag,
 * which runUntilClosed and the destructor read.
 */
#include "gtk/platform/GtkFrontEnd.h"

#include <chrono>

#include "gtk/platform/GStreamerCamera.h"
#include "gtk/platform/GeocodeGlibGeocoder.h"
#include "gtk/platform/StartupTrace.h"
#include "gtk/platform/UnifiedPushConnector.h"
#include "gtk/platform/WebKitEngine.h"
#include "gtk/platform/WidgetCapture.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/geocoding/GeocoderBackendFactory.h"
#include "platform/Screen.h"
#include "platform/camera/Cameras.h"
#include "platform/geocoding/GeocoderBackend.h"
#include "platform/location/AuthorizationStatus.h"
#include "platform/permission/PermissionCenter.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/web/WebViewBackendFactory.h"

namespace platform::gtk {

// The options are moved into options_, so the body reads only the member. The Environment is kept
// by reference and must outlive this object.
GtkFrontEnd::GtkFrontEnd(Environment& environment, Options options)
    : environment_(environment), options_(std::move(options)) {
    // Non-unique: a second process with the same id runs on its own instead of handing over to the
    // first.
    application_ = adw_application_new(options_.applicationId.c_str(), G_APPLICATION_NON_UNIQUE);
    // The loop source adopts the calling thread for the queue, so construct the front end on the
    // thread that will run the loop.
    loop_ = std::make_unique<MainLoopSource>(environment.mainQueue());
    ScreenEnvironment& screens = ScreenEnvironment::current();
    renderer_ = std::make_shared<ScreenRenderer>(screens, options_.imagesDirectory);
    renderer_->setMapTileTemplate(options_.mapTileTemplate);
    screens.setRenderer(renderer_);
    // The raw pointer stays valid because the destructor resets loop_, which holds this listener,
    // before the renderer_ member is released.
    loop_->addTurnListener([renderer = renderer_.get()] { renderer->scheduleSync(); });
    StartupTrace::shared().watchWebProcesses();
    WebViewBackendFactory::current().install(WebKitEngine::maker());
    // The maker keeps a reference to the queue and may be called long after this constructor; the
    // destructor replaces it with an empty one.
    GeocoderBackendFactory::current().install([&queue = environment.mainQueue()](const std::string& address) {
        return std::make_unique<GeocodeGlibGeocoder>(address, queue);
    });
    opener_ = std::make_shared<DesktopOpener>();
    Application::sharedApplication().setExternalOpener(opener_);
    auto camera = std::make_shared<GStreamerCamera>(environment.mainQueue());
    // A desktop asks no permission for its cameras: the window's camera starts authorized.
    camera->setAuthorizationStatus(CameraAuthorization::authorized);
    Cameras::current().install(std::move(camera), true);
    // Nor for the device's position: GeoClue's agent asks the user, so the window's location
    // starts authorized while in use.
    PermissionCenter::current().answer(locationPermissionKind, authorizationStatusName(AuthorizationStatus::authorizedWhenInUse));
    presenter_ = std::make_shared<DesktopNotificationPresenter>(G_APPLICATION(application_), options_.title,
                                                               options_.soundsDirectory);
    LocalNotifications::current().setPresenter(presenter_);
    // The process's one session-bus connection, which the application registers on later.
    GDBusConnection* bus = options_.registerApplication ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr) : nullptr;
    // Without a session bus, or with registration turned off, the connector is still installed,
    // with a null connection and an empty name.
    RemoteNotifications::current().setRegistrar(
        std::make_unique<UnifiedPushConnector>(bus, bus ? g_dbus_connection_get_unique_name(bus) : ""));
    // Gives back the reference that g_bus_get_sync returned to this function.
    if (bus) g_object_unref(bus);
}

// libadwaita (its style sheet takes a while to read), the application's registration and the
// window wait until the window is first shown: after the launch, which started the first page's
// load, so that the web process starts meanwhile.
void GtkFrontEnd::openWindow() {
    // Later calls return here, so present() may be called again and again.
    if (window_) return;
    adw_init();
    // Registering emits the application's startup, which GTK expects before a window joins the
    // application. No GError is passed, so a failure goes unreported.
    if (options_.registerApplication) g_application_register(G_APPLICATION(application_), nullptr, nullptr);
    window_ = GTK_WINDOW(adw_application_window_new(GTK_APPLICATION(application_)));
    // GTK drops its own reference when the user closes the window; this one keeps window_ a valid
    // pointer until the destructor.
    g_object_ref(window_);
    StartupTrace::shared().watch(GTK_WIDGET(window_));
    gtk_window_set_title(window_, options_.title.c_str());
    const Screen* screen = environment_.mainScreen();
    const auto bounds = screen ? screen->bounds() : Screen::Size{375, 667};
    gtk_window_set_default_size(window_, static_cast<int>(bounds.width), static_cast<int>(bounds.height));
    adw_application_window_set_content(ADW_APPLICATION_WINDOW(window_), renderer_->widget());
    // FALSE lets GTK go on and destroy the window; the handler just records that it happened.
    g_signal_connect(window_, "close-request", G_CALLBACK(+[](GtkWindow*, gpointer self) -> gboolean {
                         static_cast<GtkFrontEnd*>(self)->closed_ = true;
                         return FALSE;
                     }),
                     this);
    StartupTrace::shared().mark("window");
}

// The handler that points to this object goes first, then the registrations, so that the
// registries no longer hand out these back ends while the members are torn down.
GtkFrontEnd::~GtkFrontEnd() {
    if (window_) g_signal_handlers_disconnect_by_data(window_, this);
    ScreenEnvironment::current().setRenderer(nullptr);
    WebViewBackendFactory::current().install({});
    GeocoderBackendFactory::current().install({});
    Cameras::current().install(nullptr, false);
    // A window the user closed has already been destroyed by GTK; one still open is destroyed
    // here. Either way the reference from openWindow is then released.
    if (window_ && !closed_) gtk_window_destroy(window_);
    if (window_) g_object_unref(window_);
    LocalNotifications::current().setPresenter(nullptr);
    presenter_.reset();
    // The loop goes before the renderer its listener points to, and the application goes last
    // because the presenter was built on it.
    loop_.reset();
    g_object_unref(application_);
}

void GtkFrontEnd::present() {
    openWindow();
    gtk_window_present(window_);
    // Brings the model into the window at once instead of waiting for a turn that runs a task.
    renderer_->sync();
}

bool GtkFrontEnd::runUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return loop_->iterateUntil(condition, timeoutSeconds);
}

// The clock condition is meant to end the run, so the limit is a second longer: runFor(0.05) stops
// at the first check after 0.05 s, with its limit at 1.05 s.
void GtkFrontEnd::runFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    loop_->iterateUntil([end] { return std::chrono::steady_clock::now() >= end; }, seconds + 1);
}

void GtkFrontEnd::runUntilClosed() {
    // 1e9 seconds is about 31 years, and as 1e18 nanoseconds it still fits a 64-bit count.
    loop_->iterateUntil([this] { return closed_; }, 1e9);
}

// Tries up to 40 times with 0.05 s of loop before each, so it gives up after roughly two seconds.
bool GtkFrontEnd::screenshot(const std::filesystem::path& file) {
    renderer_->sync();
    // GTK draws a widget only once it is laid out: let a frame or two pass until it is.
    for (int attempt = 0; attempt < 40; ++attempt) {
        runFor(0.05);
        if (WidgetCapture::savePng(renderer_->widget(), file)) return true;
    }
    return false;
}

}  // namespace platform::gtk
