// Push messages and reminders in the window over real D-Bus: the sandbox's distributor on the
// session bus delivers what the tracking service sends to the registered device, and a
// reminder is sent to the desktop's notification service — here a recording stand-in that
// owns org.freedesktop.Notifications on the test's own session bus.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "Console.h"
#include "gtk/app/GtkConsoleHost.h"
#include "gtk/app/TrakkoRun.h"
#include "gtk/platform/GtkFrontEnd.h"
#include "gtk/platform/SoundPlayer.h"
#include "platform/notifications/LocalNotifications.h"
#include "BuildPaths.h"
#include "support/TempDir.h"

namespace {

// GDBus checks incoming calls against this description before they reach call(): an undeclared
// method or wrong argument types are answered with an error there. Notify's input arguments, s u s
// s s as a{sv} i, are what the g_variant_get in call() unpacks, so the two must change together.
constexpr const char* notificationsXml =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    "</interface></node>";

// The desktop's notification service, recording each Notify call's summary, body and actions.
class RecordingNotificationServer {
public:
    // One Notify call. The id is the one sent back in the reply, and an ActionInvoked signal has
    // to carry it to be matched to this notification. The actions are a flat list of key and label
    // in turn, so actions[0] is the first key and actions[1] its label.
    struct Shown {
        guint32 id;
        std::string summary;
        std::string body;
        std::vector<std::string> actions;
    };

    // Opens a connection of its own instead of the shared session one, so the application's calls
    // really cross the bus. The object is registered before the name is requested: whoever finds
    // the name also finds the object behind it. GDBus runs call() on the main context of the
    // thread that registered the object, so Notify is answered only while that loop is being
    // iterated.
    RecordingNotificationServer() {
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        // Both flags are needed: the first makes this side the client in the authentication, the
        // second says hello to the bus and gets a unique name, without which the bus accepts no
        // other message.
        connection_ = g_dbus_connection_new_for_address_sync(
            address, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        g_free(address);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(notificationsXml, nullptr);
        static const GDBusInterfaceVTable vtable{&RecordingNotificationServer::call, nullptr, nullptr, {}};
        registration_ = g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                                          node->interfaces[0], &vtable, this, nullptr, nullptr);
        // The registration keeps its own reference to the interface description, so the parsed
        // node can go here.
        g_dbus_node_info_unref(node);
        // The call waits for the bus's answer, so the request is settled before the constructor
        // returns and the application under test starts.
        GVariant* owned = g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (owned) g_variant_unref(owned);
    }
    // The object is unregistered first, so no call can arrive with a pointer to a server that is
    // gone. Closing the connection makes the bus release the name for a later owner.
    ~RecordingNotificationServer() {
        g_dbus_connection_unregister_object(connection_, registration_);
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }

    // References into the list hold until the next Notify, which may move the elements as the
    // vector grows.
    const std::vector<Shown>& shown() const { return shown_; }
    // The user clicks the notification: the server tells the application of the action.
    void invoke(const Shown& notification, const std::string& action) {
        // With no destination the signal is broadcast to the clients that subscribed to it. It is
        // only queued here; the application hears it once its loop runs.
        g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "ActionInvoked",
                                      g_variant_new("(us)", notification.id, action.c_str()), nullptr);
    }

private:
    // Each branch answers the invocation exactly once: the caller waits for a reply, and returning
    // a value also gives up the invocation.
    static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto* server = static_cast<RecordingNotificationServer*>(self);
        const std::string name = method;
        if (name == "Notify") {
            const gchar *app, *icon, *summary, *body;
            guint32 replaces;
            GVariantIter* actions;
            GVariant* hints;
            gint32 timeout;
            // The strings taken with & point into the parameters and are copied into Shown before
            // the call ends. The actions iterator and the hints are new references, released
            // below.
            g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                          &timeout);
            // Ids count from 1, as the notification specification does not allow 0: with two
            // recorded, the next gets 3. The id to replace is read but not used, so an update is
            // recorded as a further entry.
            Shown shown{static_cast<guint32>(server->shown_.size() + 1), summary, body, {}};
            const gchar* action = nullptr;
            while (g_variant_iter_loop(actions, "&s", &action)) shown.actions.emplace_back(action);
            g_variant_iter_free(actions);
            g_variant_unref(hints);
            server->shown_.push_back(shown);
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", shown.id));
        } else if (name == "GetCapabilities") {
            // A client may leave out the body or the actions when the server does not list them,
            // and the test needs both. The list ends in null because ^as reads it up to there.
            const gchar* capabilities[] = {"body", "actions", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
        } else if (name == "GetServerInformation") {
            // The order is fixed by the specification: name, vendor, version, specification
            // version.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "recorder", "trakko", "1", "1.2"));
        } else {
            // Of the declared methods only CloseNotification ends here. A null value sends an
            // empty reply, and the notification stays in the list.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    GDBusConnection* connection_ = nullptr;
    guint registration_ = 0;
    std::vector<Shown> shown_;
};

// The stages build on each other: the login ends with a registered push token, the geofence
// message leads to two monitored regions, entering the first gives the one reminder the test looks
// for on the server, and the parcel message ends in an alert and a badge of 1.
std::string script() {
    return "permission notifications granted\n"
           "permission location always\n"
           "launch\n"
           "settle\n"
           "button loginButton\n"
           "advance 1\n"
           "login demo demo\n"
           "settle\n"
           "advance 1\n"
           "settle\n"
           "dump\n"
           "# expect: .push.registered = true\n"
           "# The token is the endpoint's bytes: \"http://127.0.0.1...\" as hex.\n"
           "# expect: .push.deviceToken mentions \"687474703a2f2f3132372e302e302e31\"\n"
           "# expect: .settings.isPushActivated = true\n"
           "carrier-push geofence demo\n"
           "advance 1\n"
           "settle\n"
           "dump\n"
           "# expect: .monitoredRegions[*].identifier = [\"100001\", \"100002\"]\n"
           "# expect: .fetchCompletions = [\"newData\"]\n"
           "region enter 100001\n"
           "settle\n"
           "advance 0.5\n"
           "dump\n"
           "# expect: .notifications[*].sound = [\"pakke!.m4a\"]\n"
           "carrier-push parcel 70702005559876543\n"
           "advance 1\n"
           "settle\n"
           "dump\n"
           "# expect: .alerts[-1].title = \"Pakken 70702005559876543 er klar til henting.\"\n"
           "# expect: .alerts[-1].buttons = [\"Ok\", \"Gå til pakke\"]\n"
           "# expect: .badge = 1\n";
}

// The script's expectations check the application's own state; the assertions after it check what
// came out on the desktop's side. The server is built before the run so that the name has its
// owner when the application starts, and it is destroyed after the run.
TEST(GtkPush, messagesArriveThroughTheDistributorAndRemindersReachTheDesktopNotificationService) {
    RecordingNotificationServer server;
    sim::SimOptions options;
    options.sandbox = true;
    options.resourcesDir = TRAKKO_RESOURCES_DIR;
    std::ostringstream out;
    std::ostringstream err;
    trakko::TrakkoRun run(options);
    std::vector<std::pair<std::string, bool>> sounds;
    // Set before the script runs, since the reminder's sound starts during it.
    run.frontEnd().notificationPresenter().setSoundObserver(
        [&sounds](const std::string& name, bool played, const std::string&) { sounds.emplace_back(name, played); });
    trakko::GtkConsoleHost host(run, out, err);
    sim::Console console(host, true, err);
    std::istringstream input(script());
    const int status = console.run(input, "push.sim", false);
    EXPECT_EQ(status, 0) << err.str() << out.str();

    // One, although two messages were pushed: the parcel message appears as an alert in the
    // application. The assertion stops the test here, as the next line indexes the list.
    ASSERT_EQ(server.shown().size(), 1u);
    const auto& reminder = server.shown()[0];
    EXPECT_EQ(reminder.body, "Du har 2 pakker som venter på Kiwi Kirkegata.");
    ASSERT_GE(reminder.actions.size(), 2u) << "the default action leads back in";

    // The sound plays in real time and may outlast the script, so the loop is run on until the
    // observer has been called, for 10 seconds at the longest.
    run.frontEnd().runUntil([&sounds] { return !sounds.empty(); }, 10);
    EXPECT_EQ(sounds, (std::vector<std::pair<std::string, bool>>{{"pakke!.m4a", true}})) << "played to its end";

    server.invoke(reminder, reminder.actions[0]);
    // The signal returns over the bus, so the notification counts as opened only after the loop
    // has taken it in.
    run.frontEnd().runUntil([] { return platform::LocalNotifications::current().delivered()[0].opened; }, 5);
    EXPECT_TRUE(platform::LocalNotifications::current().delivered()[0].opened);
}

// The bundled reminder sound decodes and plays to its end (with the desktop's audio output, or
// none); a file that is no sound ends at once with GStreamer's reason, never hangs.
TEST(SoundPlayer, theReminderSoundPlaysToItsEndAndAFileThatIsNoSoundSaysWhy) {
    testing_support::TempDir directory;
    const auto notSound = directory.path() / "tekst.m4a";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the player opens the file.
    std::ofstream(notSound) << "Dette er ingen lyd.";
    struct Case {
        std::filesystem::path file;
        bool played;
    };
    const std::vector<Case> cases{{std::filesystem::path(TRAKKO_RESOURCES_DIR) / "sounds" / "pakke!.m4a", true},
                                  {notSound, false},
                                  {directory.path() / "missing.m4a", false}};
    // One player serves the cases in turn, each started after the one before it has ended.
    platform::gtk::SoundPlayer player;
    for (const auto& c : cases) {
        // Empty until the callback has come, which keeps "not ended yet" apart from "ended without
        // playing".
        std::optional<std::pair<bool, std::string>> ended;
        player.play(c.file, [&ended](bool played, const std::string& problem) { ended.emplace(played, problem); });
        bool late = false;
        // The iteration below blocks until some source is ready. This timer is what wakes it if
        // the player never calls back.
        const guint limit = g_timeout_add_seconds(10, +[](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        }, &late);
        while (!ended && !late) g_main_context_iteration(nullptr, TRUE);
        // A timer that fired has removed itself, and removing it twice is an error in GLib. One
        // still pending must go, because it points at a local of this pass.
        if (!late) g_source_remove(limit);
        ASSERT_TRUE(ended) << c.file << " never ended";
        EXPECT_EQ(ended->first, c.played) << c.file << ": " << ended->second;
        // A reason is given exactly when the sound did not play: for the missing file both sides
        // are false.
        EXPECT_EQ(ended->second.empty(), c.played) << c.file;
    }
}

}  // namespace
