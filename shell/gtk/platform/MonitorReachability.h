#pragma once

#include <gio/gio.h>

#include "platform/Reachability.h"

namespace platform::gtk {

// Reachability from GIO's network monitor: no network available is not reachable, a metered
// network (a phone's mobile data) counts as cellular, any other as Wi-Fi. Follows the
// monitor's changes on the main thread.
class MonitorReachability final : public Reachability {
public:
    explicit MonitorReachability(GNetworkMonitor* monitor = nullptr);
    ~MonitorReachability() override;

    static NetworkStatus statusOf(bool available, bool metered);
    void refresh();

private:
    static void changed(GObject*, GParamSpec*, gpointer self);

    GNetworkMonitor* monitor_;
};

}  // namespace platform::gtk
