// The UnifiedPush connector against scripted distributors on the tests' private session bus:
// every way a distributor can fail ends in the "not available" answer within the time limit,
// and only the distributor registered with may call the connector.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "GtkPlatformFixture.h"
#include "gtk/platform/UnifiedPushConnector.h"

namespace {

using platform::gtk::UnifiedPushConnector;

// GDBus checks calls and replies against this description, so its three strings in and two out
// must agree with the "(&s&s&s)" and "(ss)" formats used in call().
constexpr const char* distributorXml =
    "<node><interface name='org.unifiedpush.Distributor1'>"
    "<method name='Register'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "</interface></node>";
constexpr int timeLimitMs = 300;

// endpoint and acceptWithoutEndpoint send the same Register reply; they differ in whether a
// NewEndpoint call follows it.
enum class Behaviour { endpoint, refuse, acceptWithoutEndpoint, neverAnswer };

// A connection of its own on the session bus, optionally a distributor that answers Register
// as told (the endpoint it sends is "https://push.example/<token>").
class BusPeer {
public:
    explicit BusPeer(std::optional<Behaviour> behaviour = std::nullopt) : behaviour_(behaviour) {
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        // A separate connection, not the shared one from g_bus_get_sync, gives the peer its own
        // unique name on the bus, so the connector can tell one caller from another.
        connection_ = g_dbus_connection_new_for_address_sync(
            address, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        g_free(address);
        if (!behaviour_) return;
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(distributorXml, nullptr);
        static const GDBusInterfaceVTable vtable{&BusPeer::call, nullptr, nullptr, {}};
        // Exported before the name is requested, so that whoever finds the distributor by its name
        // also finds Register there. The connection keeps its own reference to the interface
        // description, which is why the node can be released right after.
        registration_ = g_dbus_connection_register_object(connection_, UnifiedPushConnector::distributorPath,
                                                          node->interfaces[0], &vtable, this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        // Blocks until the bus has replied, so the request for the name is settled before the
        // constructor returns and a test creates its connector.
        GVariant* owned = g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.unifiedpush.Distributor.scripted", 4u), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (owned) g_variant_unref(owned);
    }
    ~BusPeer() {
        // Returning a value also gives up the invocation's reference, so the held calls are
        // finished here, while the connection is still open.
        for (auto* invocation : unanswered_) g_dbus_method_invocation_return_value(invocation, g_variant_new("(ss)", "", ""));
        if (registration_) g_dbus_connection_unregister_object(connection_, registration_);
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }

    // Calls a connector method, letting the loop run (the connector answers on it); the D-Bus
    // error's name, or empty when the call was accepted.
    std::string callConnector(const std::string& method, GVariant* parameters) {
        // The callback writes into this stack object through a plain pointer, so run must not give
        // up before the call has ended, which its 2000 ms timeout bounds.
        struct Reply {
            bool done = false;
            std::string error;
        } reply;
        // Asynchronous because a blocking call would stop the loop the connector needs for its
        // answer. A floating parameters variant is consumed by the call, so callers can build it
        // in place and need not free it.
        g_dbus_connection_call(
            connection_, service.c_str(), UnifiedPushConnector::connectorPath, UnifiedPushConnector::connectorInterface,
            method.c_str(), parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                auto* reply = static_cast<Reply*>(data);
                GError* error = nullptr;
                GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
                if (value) g_variant_unref(value);
                if (error) {
                    // An error reply from the other side yields its D-Bus name, such as
                    // org.freedesktop.DBus.Error.AccessDenied; a local failure without such a name
                    // falls back to its message text.
                    gchar* name = g_dbus_error_get_remote_error(error);
                    reply->error = name ? name : error->message;
                    g_free(name);
                    g_error_free(error);
                }
                reply->done = true;
            },
            &reply);
        run([&] { return reply.done; });
        return reply.done ? reply.error : "no reply";
    }
    std::string message(const std::string& bytes) {
        // The bytes are copied into an array variant with elements of size 1, so "{}" travels as
        // two bytes without a terminator; "@ay" then puts that finished variant into the tuple.
        GVariant* body = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
        return callConnector("Message", g_variant_new("(s@ays)", token.c_str(), body, "m1"));
    }

    // Runs the main loop until the given condition holds or a limit passes. Must be set before
    // callConnector or message, since calling an empty std::function throws.
    std::function<void(std::function<bool()>)> run;
    std::string service;  // the connector's bus name, as Register gave it
    // Filled by Register and read afresh by message(), so a test can overwrite it to send under a
    // different token.
    std::string token;

private:
    // GDBus calls this for Register, with the peer itself as user data. The "&s" strings point
    // into parameters, so service and token are copied into the members to outlast the call.
    static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                     GDBusMethodInvocation* invocation, gpointer self) {
        auto* peer = static_cast<BusPeer*>(self);
        const gchar* service = nullptr;
        const gchar* token = nullptr;
        const gchar* description = nullptr;
        g_variant_get(parameters, "(&s&s&s)", &service, &token, &description);
        peer->service = service;
        peer->token = token;
        // Safe to dereference: the object is exported just for peers that were given a behaviour.
        switch (*peer->behaviour_) {
        // Keeping the invocation leaves the caller's Register pending until this peer is
        // destroyed.
        case Behaviour::neverAnswer: peer->unanswered_.push_back(invocation); return;
        case Behaviour::refuse:
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(ss)", "REGISTRATION_FAILED", "no"));
            return;
        case Behaviour::acceptWithoutEndpoint:
        case Behaviour::endpoint:
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(ss)", "REGISTRATION_SUCCEEDED", ""));
        }
        if (peer->behaviour_ == Behaviour::endpoint) {
            const std::string endpoint = "https://push.example/" + peer->token;
            g_dbus_connection_call(peer->connection_, service, UnifiedPushConnector::connectorPath,
                                   UnifiedPushConnector::connectorInterface, "NewEndpoint",
                                   g_variant_new("(ss)", token, endpoint.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                                   nullptr, nullptr, nullptr);
        }
    }

    std::optional<Behaviour> behaviour_;
    GDBusConnection* connection_ = nullptr;
    // Zero means no object was exported, as for a peer without a behaviour; GDBus hands out
    // nonzero ids.
    guint registration_ = 0;
    std::vector<GDBusMethodInvocation*> unanswered_;
};

class UnifiedPushConnectorTest : public gtk_testing::GtkPlatformFixture {
protected:
    UnifiedPushConnectorTest() : bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {}
    ~UnifiedPushConnectorTest() override { g_object_unref(bus); }

    struct Answer {
        std::optional<platform::PushRegistrar::Token> token;
        std::optional<platform::Error> error;
    };

    // An empty result means the callback did not run before the wait ended, as opposed to an
    // Answer that carries an error. The callback writes to a local variable, so it must not run
    // after this returns.
    std::optional<Answer> request(UnifiedPushConnector& connector) {
        std::optional<Answer> answer;
        connector.requestDeviceToken([&](auto token, auto error) { answer = Answer{token, error}; });
        runUntil([&] { return answer.has_value(); }, 10);
        return answer;
    }

    // An owned reference to the process's shared session connection, on which the connectors under
    // test work; the peers use connections of their own.
    GDBusConnection* bus;
};

TEST_F(UnifiedPushConnectorTest, everyFailingDistributorAnswersNotAvailableWithinTheTimeLimit) {
    const std::vector<std::pair<const char*, std::optional<Behaviour>>> cases{
        {"no distributor on the bus", std::nullopt},
        {"a refused registration", Behaviour::refuse},
        {"an accepted registration without an endpoint", Behaviour::acceptWithoutEndpoint},
        {"a distributor that never answers", Behaviour::neverAnswer}};
    for (const auto& [name, behaviour] : cases) {
        // Made anew for each case: closing its connection at the end of the pass makes the bus
        // drop the distributor name, so the next case starts without it. The connector is declared
        // later and therefore destroyed first.
        BusPeer distributor(behaviour);
        UnifiedPushConnector push(bus, g_dbus_connection_get_unique_name(bus), timeLimitMs);
        const auto answer = request(push);
        ASSERT_TRUE(answer) << name << ": no answer";
        EXPECT_FALSE(answer->token) << name;
        ASSERT_TRUE(answer->error) << name;
        EXPECT_EQ(answer->error->code, platform::PushRegistrar::notAvailableCode) << name;
    }
}

TEST_F(UnifiedPushConnectorTest, theTokenIsTheEndpointsBytesAndOnlyTheDistributorMayCallTheConnector) {
    BusPeer distributor(Behaviour::endpoint);
    distributor.run = [this](std::function<bool()> done) { runUntil(done, 5); };
    UnifiedPushConnector push(bus, g_dbus_connection_get_unique_name(bus), timeLimitMs);
    const auto answer = request(push);
    // Stops the test here if registration failed, because the steps below need the service and
    // token that Register stored in the distributor.
    ASSERT_TRUE(answer && answer->token);
    const std::string endpoint = "https://push.example/" + distributor.token;
    EXPECT_EQ(std::string(answer->token->begin(), answer->token->end()), endpoint);

    // An empty string from message() means the connector accepted the call.
    EXPECT_EQ(distributor.message("{\"aps\": {\"badge\": 1}}"), "");
    EXPECT_EQ(distributor.message("not json"), "") << "a malformed message is dropped, not refused";
    // The stranger copies the right service and token, so its connection is all that sets it
    // apart, and a denial must rest on who the sender is.
    BusPeer stranger;
    stranger.run = distributor.run;
    stranger.service = distributor.service;
    stranger.token = distributor.token;
    const std::string denied = "org.freedesktop.DBus.Error.AccessDenied";
    EXPECT_EQ(stranger.message("{\"aps\": {\"badge\": 9}}"), denied);
    EXPECT_EQ(stranger.callConnector("NewEndpoint", g_variant_new("(ss)", stranger.token.c_str(), "https://evil.example/")),
              denied);
    EXPECT_EQ(stranger.callConnector("Unregistered", g_variant_new("(s)", stranger.token.c_str())), denied);
    // The reverse case: the sender is the registered distributor and just the token is wrong, so
    // the sender check alone would let this through.
    distributor.token = "another-token";
    EXPECT_EQ(distributor.message("{}"), denied) << "a token the connector never gave";
}

}  // namespace
