#pragma once

#include <map>
#include <string>

#include <gio/gio.h>

#include "gtk/app/PushOutbox.h"

namespace trakko {

// A small UnifiedPush distributor on the session bus for the sandbox (in-process, or a
// carrier-sandbox process through its control interface): it owns
// "org.unifiedpush.Distributor.trakko_sandbox" on a connection of its own, answers Register
// with success and sends the connector its endpoint ("<control>/push/up-<token>"), and twice
// a second hands each registered connector what the tracking service queued for it (the
// device id being the endpoint's bytes as hex) as Message calls.
class SandboxPushDistributor {
public:
    static constexpr const char* busName = "org.unifiedpush.Distributor.trakko_sandbox";

    explicit SandboxPushDistributor(PushOutbox outbox);
    ~SandboxPushDistributor();
    SandboxPushDistributor(const SandboxPushDistributor&) = delete;
    SandboxPushDistributor& operator=(const SandboxPushDistributor&) = delete;

    // False when no session bus could be reached.
    bool running() const { return connection_ != nullptr; }

    // Register(serviceName, token, description) → ("REGISTRATION_SUCCEEDED", "").
    void registerConnector(const std::string& serviceName, const std::string& token);

private:
    struct Connector {
        std::string serviceName;
        std::string endpoint;
    };

    static gboolean poll(gpointer self);
    void deliver(const std::string& token, const Connector& connector);

    PushOutbox outbox_;
    GDBusConnection* connection_ = nullptr;
    guint registration_ = 0;
    guint name_ = 0;
    guint timer_ = 0;
    std::map<std::string, Connector> connectors_;
    unsigned long messages_ = 0;
};

}  // namespace trakko
