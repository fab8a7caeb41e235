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
// bytes. No distributor, a refused registration, or no endpoint within the time limit
// answers the "not available" error 3010. Only the distributor registered with may call the
// connector; messages become RemoteNotifications deliveries. Main thread (the GLib main
// context).
class UnifiedPushConnector final : public PushRegistrar {
public:
    static constexpr const char* connectorPath = "/org/unifiedpush/Connector";
    static constexpr const char* connectorInterface = "org.unifiedpush.Connector1";
    static constexpr const char* distributorPath = "/org/unifiedpush/Distributor";
    static constexpr const char* distributorInterface = "org.unifiedpush.Distributor1";
    static constexpr const char* distributorPrefix = "org.unifiedpush.Distributor.";
    static constexpr int defaultTimeLimitMs = 5000;

    // connection: the application's session-bus connection (none: registrations fail with
    // 3010); serviceName: the bus name the distributor calls back; timeLimitMs: how long each
    // bus call and the wait for the endpoint may take.
    UnifiedPushConnector(GDBusConnection* connection, std::string serviceName, int timeLimitMs = defaultTimeLimitMs);
    ~UnifiedPushConnector() override;

    void requestDeviceToken(Answer answer) override;

    // The connector's methods, as the distributor calls them; sender: the caller's unique
    // bus name. False when the call is not the registered distributor's.
    bool newEndpoint(const std::string& sender, const std::string& token, const std::string& endpoint);
    bool message(const std::string& sender, const std::string& token, const std::string& bytes);
    bool unregistered(const std::string& sender, const std::string& token);

private:
    std::optional<std::string> nameOwner(const std::string& name) const;
    std::optional<std::string> findDistributor() const;
    bool fromDistributor(const std::string& sender, const std::string& token) const;
    static void registered(GObject* source, GAsyncResult* result, gpointer data);
    static gboolean endpointTimedOut(gpointer data);
    void stopWaiting();
    void fail();

    GDBusConnection* connection_;
    std::string serviceName_;
    int timeLimitMs_;
    std::string token_;
    std::string distributorOwner_;
    guint registration_ = 0;
    guint endpointTimer_ = 0;
    Answer pending_;
    std::shared_ptr<UnifiedPushConnector*> alive_ = std::make_shared<UnifiedPushConnector*>(this);
};

}  // namespace platform::gtk
