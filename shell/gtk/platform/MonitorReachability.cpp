/*
 * Translates GLib's network monitor into a NetworkStatus, once at construction and again whenever
 * the available or metered property notifies.
 */
#include "gtk/platform/MonitorReachability.h"

namespace platform::gtk {

MonitorReachability::MonitorReachability(GNetworkMonitor* monitor)
    : monitor_(G_NETWORK_MONITOR(g_object_ref(monitor ? monitor : g_network_monitor_get_default()))) {
    refresh();
    g_signal_connect(monitor_, "notify::network-available", G_CALLBACK(&MonitorReachability::changed), this);
    g_signal_connect(monitor_, "notify::network-metered", G_CALLBACK(&MonitorReachability::changed), this);
}

MonitorReachability::~MonitorReachability() {
    // The monitor may be the shared default and outlive this object, so the handlers that hold
    // this pointer must go first.
    g_signal_handlers_disconnect_by_data(monitor_, this);
    g_object_unref(monitor_);
}

NetworkStatus MonitorReachability::statusOf(bool available, bool metered) {
    if (!available) return NetworkStatus::notReachable;
    // Metering alone decides between the two, so a metered Wi-Fi link reads as reachableViaWWAN.
    return metered ? NetworkStatus::reachableViaWWAN : NetworkStatus::reachableViaWiFi;
}

void MonitorReachability::refresh() {
    setStatus(statusOf(g_network_monitor_get_network_available(monitor_), g_network_monitor_get_network_metered(monitor_)));
}

void MonitorReachability::changed(GObject*, GParamSpec*, gpointer self) {
    static_cast<MonitorReachability*>(self)->refresh();
}

}  // namespace platform::gtk
