#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gio/gio.h>

#include "platform/notifications/PushRegistrar.h"

namespace platform::gtk {

// Push messages through the UnifiedPush connector protocol on the session bus: the connector
// object (org.unifiedpush.Connector1 at /org/unifiedpush/Connector) is exported on the
// application's bus connection; a registration asks the first distributor on the bus
// (a name starting with "org.unifiedpush.Distributor.") to Register this application and
// answers with the endpoint it sends back (NewEndpoint): the device token is the endpoint's
// bytes. No distributor, or a refused registration, answers the "not available" error 3010.
// Messages become RemoteNotifications deliveries. Main thread (the GLib main context).
class UnifiedPushConnector final : public PushRegistrar {
public:
    static constexpr const char* connectorPath = "/org/unifiedpush/Connector";
    static constexpr const char* connectorInterface = "org.unifiedpush.Connector1";
    static constexpr const char* distributorPath = "/org/unifiedpush/Distributor";
    static constexpr const char* distributorInterface = "org.unifiedpush.Distributor1";
    static constexpr const char* distributorPrefix = "org.unifiedpush.Distributor.";

    // connection: the application's session-bus connection (none: registrations fail with
    // 3010); serviceName: the bus name the distributor calls back.
    UnifiedPushConnector(GDBusConnection* connection, std::string serviceName);
    ~UnifiedPushConnector() override;

    void requestDeviceToken(Answer answer) override;

    // The connector's methods, as the distributor calls them.
    void newEndpoint(const std::string& token, const std::string& endpoint);
    void message(const std::string& token, const std::string& bytes);
    void unregistered(const std::string& token);

private:
    std::optional<std::string> findDistributor() const;
    static void registered(GObject* source, GAsyncResult* result, gpointer data);
    void fail();

    GDBusConnection* connection_;
    std::string serviceName_;
    std::string token_;
    guint registration_ = 0;
    Answer pending_;
    std::shared_ptr<UnifiedPushConnector*> alive_ = std::make_shared<UnifiedPushConnector*>(this);
};

}  // namespace platform::gtk
