#include "gtk/platform/UnifiedPushConnector.h"

#include <nlohmann/json.hpp>

#include "platform/Environment.h"
#include "platform/notifications/RemoteNotifications.h"

namespace platform::gtk {
namespace {

constexpr const char* introspection =
    "<node><interface name='org.unifiedpush.Connector1'>"
    "<method name='Message'><arg type='s' name='token' direction='in'/><arg type='ay' name='message' direction='in'/>"
    "<arg type='s' name='id' direction='in'/></method>"
    "<method name='NewEndpoint'><arg type='s' name='token' direction='in'/><arg type='s' name='endpoint' direction='in'/></method>"
    "<method name='Unregistered'><arg type='s' name='token' direction='in'/></method>"
    "</interface></node>";
constexpr int callTimeoutMs = 5000;

void onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation, gpointer self) {
    auto* connector = static_cast<UnifiedPushConnector*>(self);
    const std::string name = method;
    if (name == "Message") {
        const gchar* token = nullptr;
        GVariant* bytes = nullptr;
        const gchar* id = nullptr;
        g_variant_get(parameters, "(&s@ay&s)", &token, &bytes, &id);
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_variant_get_fixed_array(bytes, &size, 1));
        const std::string text(data ? data : "", size);
        g_variant_unref(bytes);
        connector->message(token, text);
    } else if (name == "NewEndpoint") {
        const gchar* token = nullptr;
        const gchar* endpoint = nullptr;
        g_variant_get(parameters, "(&s&s)", &token, &endpoint);
        connector->newEndpoint(token, endpoint);
    } else if (name == "Unregistered") {
        const gchar* token = nullptr;
        g_variant_get(parameters, "(&s)", &token);
        connector->unregistered(token);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

const GDBusInterfaceVTable vtable{onMethodCall, nullptr, nullptr, {}};

}  // namespace

UnifiedPushConnector::UnifiedPushConnector(GDBusConnection* connection, std::string serviceName)
    : connection_(connection ? G_DBUS_CONNECTION(g_object_ref(connection)) : nullptr),
      serviceName_(std::move(serviceName)) {
    gchar* uuid = g_uuid_string_random();
    token_ = uuid;
    g_free(uuid);
    if (!connection_) return;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    registration_ = g_dbus_connection_register_object(connection_, connectorPath, node->interfaces[0], &vtable, this,
                                                      nullptr, nullptr);
    g_dbus_node_info_unref(node);
}

UnifiedPushConnector::~UnifiedPushConnector() {
    if (registration_) g_dbus_connection_unregister_object(connection_, registration_);
    if (connection_) g_object_unref(connection_);
}

std::optional<std::string> UnifiedPushConnector::findDistributor() const {
    if (!connection_) return std::nullopt;
    GVariant* names = g_dbus_connection_call_sync(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "ListNames", nullptr, G_VARIANT_TYPE("(as)"),
                                                  G_DBUS_CALL_FLAGS_NONE, callTimeoutMs, nullptr, nullptr);
    if (!names) return std::nullopt;
    std::optional<std::string> found;
    GVariantIter* iter = nullptr;
    const gchar* name = nullptr;
    g_variant_get(names, "(as)", &iter);
    while (g_variant_iter_loop(iter, "&s", &name)) {
        if (!found && g_str_has_prefix(name, distributorPrefix)) found = name;
    }
    g_variant_iter_free(iter);
    g_variant_unref(names);
    return found;
}

void UnifiedPushConnector::fail() {
    Answer answer = std::move(pending_);
    pending_ = nullptr;
    if (answer) {
        Environment::current().mainQueue().post([answer] { answer(std::nullopt, PushRegistrar::notAvailable()); });
    }
}

void UnifiedPushConnector::requestDeviceToken(Answer answer) {
    pending_ = std::move(answer);
    const auto distributor = findDistributor();
    if (!distributor) return fail();
    // Asynchronous: the distributor may run in this process's main context.
    g_dbus_connection_call(connection_, distributor->c_str(), distributorPath, distributorInterface, "Register",
                           g_variant_new("(sss)", serviceName_.c_str(), token_.c_str(), "Trakko"),
                           G_VARIANT_TYPE("(ss)"), G_DBUS_CALL_FLAGS_NONE, callTimeoutMs, nullptr,
                           &UnifiedPushConnector::registered, new std::weak_ptr<UnifiedPushConnector*>(alive_));
}

void UnifiedPushConnector::registered(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::weak_ptr<UnifiedPushConnector*>> weak(static_cast<std::weak_ptr<UnifiedPushConnector*>*>(data));
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
    auto alive = weak->lock();
    bool accepted = false;
    if (reply) {
        const gchar* answer = nullptr;
        const gchar* reason = nullptr;
        g_variant_get(reply, "(&s&s)", &answer, &reason);
        accepted = g_strcmp0(answer, "REGISTRATION_SUCCEEDED") == 0;
        g_variant_unref(reply);
    }
    // Accepted: the endpoint follows as NewEndpoint.
    if (alive && !accepted) (*alive)->fail();
}

void UnifiedPushConnector::newEndpoint(const std::string& token, const std::string& endpoint) {
    if (token != token_ || !pending_) return;
    Answer answer = std::move(pending_);
    pending_ = nullptr;
    Token bytes(endpoint.begin(), endpoint.end());
    Environment::current().mainQueue().post([answer, bytes] { answer(bytes, std::nullopt); });
}

void UnifiedPushConnector::message(const std::string& token, const std::string& bytes) {
    if (token != token_) return;
    nlohmann::json payload = nlohmann::json::parse(bytes, nullptr, false);
    if (!payload.is_object()) return;
    Environment::current().mainQueue().post([payload] { RemoteNotifications::current().deliver(payload); });
}

void UnifiedPushConnector::unregistered(const std::string& token) {
    if (token == token_) fail();
}

}  // namespace platform::gtk
