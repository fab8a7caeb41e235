/*
 * Obtains a push endpoint from a distributor on the session bus and passes its messages on to the
 * application. A request looks up the distributor, remembers its unique bus name and sends
 * Register; the endpoint arrives later as a separate incoming call. The waiting callback sits in
 * pending_ and is moved out before it is answered, so it is answered at most once, whether by
 * endpoint, refusal, timeout or a newer request. Answers and messages are posted to the main
 * queue, so they never run inside the bus call that caused them.
 */
#include "gtk/platform/UnifiedPushConnector.h"

#include "platform/Environment.h"
#include "platform/JsonReader.h"
#include "platform/notifications/RemoteNotifications.h"

namespace platform::gtk {
namespace {

// GDBus checks incoming calls against this description before onMethodCall sees them. The argument
// types here must therefore agree with the format strings in dispatch.
constexpr const char* introspection =
    "<node><interface name='org.unifiedpush.Connector1'>"
    "<method name='Message'><arg type='s' name='token' direction='in'/><arg type='ay' name='message' direction='in'/>"
    "<arg type='s' name='id' direction='in'/></method>"
    "<method name='NewEndpoint'><arg type='s' name='token' direction='in'/><arg type='s' name='endpoint' direction='in'/></method>"
    "<method name='Unregistered'><arg type='s' name='token' direction='in'/></method>"
    "</interface></node>";

bool dispatch(UnifiedPushConnector& connector, const std::string& name, const std::string& sender, GVariant* parameters) {
    const gchar* token = nullptr;
    if (name == "Message") {
        GVariant* bytes = nullptr;
        const gchar* id = nullptr;
        // The & formats borrow strings from parameters, which outlive this call, while @ay yields
        // a new reference that has to be released. The bytes are copied into text before that,
        // with their size, since they may contain NULs; an empty array can give a null pointer.
        g_variant_get(parameters, "(&s@ay&s)", &token, &bytes, &id);
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_variant_get_fixed_array(bytes, &size, 1));
        const std::string text(data ? data : "", data ? size : 0);
        g_variant_unref(bytes);
        return connector.message(sender, token, text);
    }
    if (name == "NewEndpoint") {
        const gchar* endpoint = nullptr;
        g_variant_get(parameters, "(&s&s)", &token, &endpoint);
        return connector.newEndpoint(sender, token, endpoint);
    }
    // Unregistered is the one method left, as GDBus turns away names that the description lacks.
    g_variant_get(parameters, "(&s)", &token);
    return connector.unregistered(sender, token);
}

void onMethodCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    // A call without a sender gets the empty string, which fromDistributor cannot match because it
    // demands a non-empty owner.
    if (!dispatch(*static_cast<UnifiedPushConnector*>(self), method, sender ? sender : "", parameters)) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.AccessDenied",
                                                   "not the distributor this application registered with");
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

const GDBusInterfaceVTable vtable{onMethodCall, nullptr, nullptr, {}};

}  // namespace

UnifiedPushConnector::UnifiedPushConnector(GDBusConnection* connection, std::string serviceName, int timeLimitMs)
    : connection_(connection ? G_DBUS_CONNECTION(g_object_ref(connection)) : nullptr),
      serviceName_(std::move(serviceName)), timeLimitMs_(timeLimitMs) {
    // Each connector makes its own random token, which the distributor has to repeat in every
    // call.
    gchar* uuid = g_uuid_string_random();
    token_ = uuid;
    g_free(uuid);
    if (!connection_) return;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    // The registration keeps its own reference to the interface description, so the node can be
    // released below. It also keeps a bare pointer to this object, which is why the destructor
    // must unregister it. An id of 0 means that the export failed.
    registration_ = g_dbus_connection_register_object(connection_, connectorPath, node->interfaces[0], &vtable, this,
                                                      nullptr, nullptr);
    g_dbus_node_info_unref(node);
}

UnifiedPushConnector::~UnifiedPushConnector() {
    stopWaiting();
    if (registration_) g_dbus_connection_unregister_object(connection_, registration_);
    if (connection_) g_object_unref(connection_);
}

// Calls arrive under the caller's unique name, such as ":1.42", not the well-known name found in
// the list, so that name is resolved here for later comparison. Needs a connection, and blocks
// until the reply or the time limit.
std::optional<std::string> UnifiedPushConnector::nameOwner(const std::string& name) const {
    GVariant* reply = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetNameOwner", g_variant_new("(s)", name.c_str()),
                                                  G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, timeLimitMs_, nullptr,
                                                  nullptr);
    if (!reply) return std::nullopt;
    const gchar* owner = nullptr;
    g_variant_get(reply, "(&s)", &owner);
    std::string found = owner;
    g_variant_unref(reply);
    return found;
}

std::optional<std::string> UnifiedPushConnector::findDistributor() const {
    if (!connection_) return std::nullopt;
    GVariant* names = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "ListNames", nullptr, G_VARIANT_TYPE("(as)"),
                                                  G_DBUS_CALL_FLAGS_NONE, timeLimitMs_, nullptr, nullptr);
    if (!names) return std::nullopt;
    std::optional<std::string> found;
    GVariantIter* iter = nullptr;
    const gchar* name = nullptr;
    g_variant_get(names, "(as)", &iter);
    // The loop runs to the end but keeps only the first match, so with several distributors the
    // bus's own order decides.
    while (g_variant_iter_loop(iter, "&s", &name)) {
        if (!found && g_str_has_prefix(name, distributorPrefix)) found = name;
    }
    g_variant_iter_free(iter);
    g_variant_unref(names);
    return found;
}

bool UnifiedPushConnector::fromDistributor(const std::string& sender, const std::string& token) const {
    // The owner is empty until a request has found a distributor, and until then every call is
    // rejected.
    return !distributorOwner_.empty() && sender == distributorOwner_ && token == token_;
}

void UnifiedPushConnector::stopWaiting() {
    if (endpointTimer_) g_source_remove(endpointTimer_);
    endpointTimer_ = 0;
}

void UnifiedPushConnector::fail() {
    stopWaiting();
    // A moved-from function has no certain state, so pending_ is cleared explicitly. With nobody
    // waiting, only the timer is stopped.
    Answer answer = std::move(pending_);
    pending_ = nullptr;
    if (answer) {
        Environment::current().mainQueue().post([answer] { answer(std::nullopt, PushRegistrar::notAvailable()); });
    }
}

void UnifiedPushConnector::requestDeviceToken(Answer answer) {
    // There is room for one waiting callback, so an earlier request is answered as not available
    // before the new one takes its place.
    if (pending_) fail();
    pending_ = std::move(answer);
    const auto distributor = findDistributor();
    const auto owner = distributor ? nameOwner(*distributor) : std::nullopt;
    if (!owner) return fail();
    // Set before Register is sent, because NewEndpoint may arrive ahead of the reply to Register
    // and would otherwise be rejected.
    distributorOwner_ = *owner;
    // Asynchronous: the distributor may run in this process's main context.
    g_dbus_connection_call(connection_, distributor->c_str(), distributorPath, distributorInterface, "Register",
                           g_variant_new("(sss)", serviceName_.c_str(), token_.c_str(), "Trakko"),
                           G_VARIANT_TYPE("(ss)"), G_DBUS_CALL_FLAGS_NONE, timeLimitMs_, nullptr,
                           &UnifiedPushConnector::registered, new std::weak_ptr<UnifiedPushConnector*>(alive_));
}

void UnifiedPushConnector::registered(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes over the heap-allocated weak pointer, so it is freed on every path. It also tells
    // whether the connector still exists, since the call can finish after its destruction.
    std::unique_ptr<std::weak_ptr<UnifiedPushConnector*>> weak(static_cast<std::weak_ptr<UnifiedPushConnector*>*>(data));
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
    bool accepted = false;
    if (reply) {
        const gchar* answer = nullptr;
        const gchar* reason = nullptr;
        g_variant_get(reply, "(&s&s)", &answer, &reason);
        // The comparison must come before the unref, as answer points into the reply. A failed or
        // timed-out call has no reply and counts as refused.
        accepted = g_strcmp0(answer, "REGISTRATION_SUCCEEDED") == 0;
        g_variant_unref(reply);
    }
    auto alive = weak->lock();
    if (!alive) return;
    UnifiedPushConnector& connector = **alive;
    if (!accepted) return connector.fail();
    // Accepted: the endpoint follows as NewEndpoint, unless it already came, within the limit.
    if (connector.pending_ && !connector.endpointTimer_) {
        // This wait starts only now, so with the default of 5000 ms Register may take up to 5
        // seconds and the endpoint another 5.
        connector.endpointTimer_ = g_timeout_add(static_cast<guint>(connector.timeLimitMs_),
                                                 &UnifiedPushConnector::endpointTimedOut, &connector);
    }
}

gboolean UnifiedPushConnector::endpointTimedOut(gpointer data) {
    auto* connector = static_cast<UnifiedPushConnector*>(data);
    // Returning G_SOURCE_REMOVE ends this source, so the id is cleared first to keep stopWaiting
    // from removing it too.
    connector->endpointTimer_ = 0;
    connector->fail();
    return G_SOURCE_REMOVE;
}

bool UnifiedPushConnector::newEndpoint(const std::string& sender, const std::string& token, const std::string& endpoint) {
    if (!fromDistributor(sender, token)) return false;
    // With nobody waiting, the call is still acknowledged, because false would tell the
    // distributor that it was denied access.
    if (!pending_) return true;
    stopWaiting();
    Answer answer = std::move(pending_);
    pending_ = nullptr;
    Token bytes(endpoint.begin(), endpoint.end());
    Environment::current().mainQueue().post([answer, bytes] { answer(bytes, std::nullopt); });
    return true;
}

bool UnifiedPushConnector::message(const std::string& sender, const std::string& token, const std::string& bytes) {
    if (!fromDistributor(sender, token)) return false;
    auto payload = JsonReader::value(bytes);
    // Anything but a JSON object is dropped yet acknowledged, since the caller was the right one.
    if (!payload || !payload->is_object()) return true;
    Environment::current().mainQueue().post([payload = std::move(*payload)] { RemoteNotifications::current().deliver(payload); });
    return true;
}

bool UnifiedPushConnector::unregistered(const std::string& sender, const std::string& token) {
    if (!fromDistributor(sender, token)) return false;
    // Answers a request that is still waiting for its endpoint, without letting it run into the
    // time limit.
    fail();
    return true;
}

}  // namespace platform::gtk
