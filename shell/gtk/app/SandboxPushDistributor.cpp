/*
 * Plays the distributor's side of UnifiedPush over a private bus connection. A Register call is
 * answered and stored as a connector under its token, and a GLib timer then polls the outbox for
 * each stored connector and forwards what it finds. The connectors are touched from the method
 * handler and the timer, both of which run on the main loop, so there is no lock. If no connection
 * can be made, the object stays idle and running() is false.
 */
#include "gtk/app/SandboxPushDistributor.h"

#include "platform/ByteEncoding.h"

namespace trakko {
namespace {

// GDBus checks incoming calls against this description, so the argument types here must agree with
// the format strings in onMethodCall().
constexpr const char* introspection =
    "<node><interface name='org.unifiedpush.Distributor1'>"
    "<method name='Register'><arg type='s' name='serviceName' direction='in'/><arg type='s' name='token' direction='in'/>"
    "<arg type='s' name='description' direction='in'/><arg type='s' name='registrationResult' direction='out'/>"
    "<arg type='s' name='registrationResultReason' direction='out'/></method>"
    "<method name='Unregister'><arg type='s' name='token' direction='in'/></method>"
    "</interface></node>";
constexpr const char* distributorPath = "/org/unifiedpush/Distributor";
constexpr const char* connectorPath = "/org/unifiedpush/Connector";
constexpr const char* connectorInterface = "org.unifiedpush.Connector1";
constexpr guint pollMilliseconds = 500;

void onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation, gpointer self) {
    if (g_strcmp0(method, "Register") == 0) {
        const gchar* service = nullptr;
        const gchar* token = nullptr;
        const gchar* description = nullptr;
        // "&s" borrows the strings from the parameters without copying; registerConnector() makes
        // its own copies.
        g_variant_get(parameters, "(&s&s&s)", &service, &token, &description);
        // The answer goes out before the endpoint is announced. Both use the same connection,
        // which keeps their order, so the connector learns of its success before NewEndpoint
        // reaches it.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(ss)", "REGISTRATION_SUCCEEDED", ""));
        static_cast<SandboxPushDistributor*>(self)->registerConnector(service, token);
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// The interface declares no properties, hence no getter or setter.
const GDBusInterfaceVTable vtable{onMethodCall, nullptr, nullptr, {}};

}  // namespace

SandboxPushDistributor::SandboxPushDistributor(PushOutbox outbox) : outbox_(std::move(outbox)) {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address) return;
    // A connection of its own, not the process's shared one, can be closed in the destructor
    // without cutting off other users of the bus.
    connection_ = g_dbus_connection_new_for_address_sync(
        address, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    if (!connection_) return;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    // The object is exported before the name is requested, so a client that calls as soon as the
    // name appears finds it there.
    registration_ = g_dbus_connection_register_object(connection_, distributorPath, node->interfaces[0], &vtable, this,
                                                      nullptr, nullptr);
    g_dbus_node_info_unref(node);
    GVariant* owned = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", busName, 4u),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (owned) g_variant_unref(owned);
    timer_ = g_timeout_add(pollMilliseconds, &SandboxPushDistributor::poll, this);
}

SandboxPushDistributor::~SandboxPushDistributor() {
    // The timer goes first: its callback holds a bare pointer to this object and would otherwise
    // fire on a destroyed one.
    if (timer_) g_source_remove(timer_);
    if (!connection_) return;
    if (registration_) g_dbus_connection_unregister_object(connection_, registration_);
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
}

void SandboxPushDistributor::registerConnector(const std::string& serviceName, const std::string& token) {
    const std::string endpoint = outbox_.controlURL + "/push/up-" + token;
    // Registering a token again replaces its entry and announces the endpoint once more, so a
    // restarted connector gets it anew.
    connectors_[token] = {serviceName, endpoint};
    // Sent without waiting for a reply; a null callback means that a failed delivery is not
    // noticed here.
    g_dbus_connection_call(connection_, serviceName.c_str(), connectorPath, connectorInterface, "NewEndpoint",
                           g_variant_new("(ss)", token.c_str(), endpoint.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                           nullptr, nullptr, nullptr);
}

// Each take() blocks the loop until it returns, so the time a poll needs grows with the number of
// connectors.
gboolean SandboxPushDistributor::poll(gpointer self) {
    auto* distributor = static_cast<SandboxPushDistributor*>(self);
    for (const auto& [token, connector] : distributor->connectors_) distributor->deliver(token, connector);
    return G_SOURCE_CONTINUE;
}

void SandboxPushDistributor::deliver(const std::string& token, const Connector& connector) {
    // The device id is the hex form of the whole endpoint, not of the token; an endpoint starting
    // with "http" gives an id starting with "68747470".
    const auto messages = outbox_.take(platform::ByteEncoding::hex(connector.endpoint));
    // No value is not treated as an error: the connector stays registered and is asked again at
    // the next tick.
    if (!messages) return;
    for (const auto& message : *messages) {
        const std::string bytes = message.dump();
        // The array copies the bytes, so the local string may go. The new variant is floating and
        // is taken over by g_variant_new() below, which is why it is not released here.
        GVariant* body = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
        // One counter serves all connectors, so ids run m1, m2, m3 across them and do not repeat
        // while this object lives.
        const std::string id = "m" + std::to_string(++messages_);
        g_dbus_connection_call(connection_, connector.serviceName.c_str(), connectorPath, connectorInterface, "Message",
                               g_variant_new("(s@ays)", token.c_str(), body, id.c_str()), nullptr,
                               G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    }
}

}  // namespace trakko
