/*
 * Derives the network status from the list of interfaces. probe() copies names and flags out of
 * the system's list and classify() reduces them to one status, which the constructor and refresh()
 * pass to the base class. Nothing here watches for changes, so a caller has to use refresh() to
 * notice one.
 */
#include "platform/LinuxReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <array>
#include <filesystem>
#include <system_error>

namespace platform {

LinuxReachability::LinuxReachability() : Reachability(probe()) {}

void LinuxReachability::refresh() { setStatus(probe()); }

NetworkStatus LinuxReachability::probe() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkStatus::notReachable;
    std::vector<Interface> interfaces;
    // An interface is listed once per address and may appear repeatedly; classify() only asks
    // whether a suitable one exists, so duplicates do no harm.
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name != nullptr) {
            interfaces.push_back({entry->ifa_name, entry->ifa_flags, isWireless(entry->ifa_name)});
        }
    }
    freeifaddrs(list);
    return classify(interfaces);
}

NetworkStatus LinuxReachability::classify(const std::vector<Interface>& interfaces) {
    bool cellular = false;
    for (const Interface& interface : interfaces) {
        const bool usable = (interface.flags & IFF_UP) != 0 && (interface.flags & IFF_RUNNING) != 0 &&
                            (interface.flags & IFF_LOOPBACK) == 0;
        if (!usable) continue;
        if (interface.wireless || !isCellularName(interface.name)) return NetworkStatus::reachableViaWiFi;
        // Only remembered, because a later entry can still win: wwan0 followed by eth0 gives
        // Wi-Fi.
        cellular = true;
    }
    return cellular ? NetworkStatus::reachableViaWWAN : NetworkStatus::notReachable;
}

bool LinuxReachability::isCellularName(const std::string& name) {
    static constexpr std::array<const char*, 3> prefixes = {"wwan", "rmnet", "ccmni"};
    for (const char* prefix : prefixes) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

bool LinuxReachability::isWireless(const std::string& name) {
    // The name becomes a path component below, so one that would lead to another directory is
    // refused.
    if (name.empty() || name.find('/') != std::string::npos || name.starts_with(".")) return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path("/sys/class/net") / name / "wireless", error);
}

}  // namespace platform
