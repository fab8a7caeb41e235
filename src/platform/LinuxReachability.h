#pragma once

#include <string>
#include <vector>

#include "platform/Reachability.h"

namespace platform {

// Reachability from this machine's network interfaces: an interface that is up and running
// and not the loopback makes the network reachable; a wireless one (it has
// /sys/class/net/<name>/wireless) or a wired one counts as Wi-Fi, a cellular modem ("wwan*",
// "rmnet*", "ccmni*") as cellular. Wi-Fi wins when both are there.
class LinuxReachability final : public Reachability {
public:
    struct Interface {
        std::string name;
        unsigned flags = 0;  // IFF_* flags
        bool wireless = false;
    };

    LinuxReachability();

    // Probes the interfaces again and sets the status.
    void refresh();

    static NetworkStatus probe();
    static NetworkStatus classify(const std::vector<Interface>& interfaces);
    static bool isCellularName(const std::string& name);
    static bool isWireless(const std::string& name);
};

}  // namespace platform
