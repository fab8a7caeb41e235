/*
 * Tests how the network status is kept and announced, and how Linux interfaces are turned into
 * one. Reachability holds the current status and calls its observers from setStatus when the value
 * changes. An observation lasts as long as the token returned by observe.
 * LinuxReachability::classify takes a plain list of interfaces, so its rules are tested with
 * made-up ones, without touching the machine's network.
 */
#include "platform/Reachability.h"

#include <gtest/gtest.h>
#include <net/if.h>

#include <vector>

#include "platform/LinuxReachability.h"

namespace platform {
namespace {

TEST(Reachability, observersHearEveryChangeOfStatus) {
    Reachability reachability;
    std::vector<NetworkStatus> first;
    std::vector<NetworkStatus> second;
    // The token must be kept in a variable. A discarded one would be destroyed at the end of the
    // statement and the observer would hear nothing.
    auto a = reachability.observe([&](NetworkStatus status) { first.push_back(status); });
    auto b = reachability.observe([&](NetworkStatus status) { second.push_back(status); });
    // This must count as a change, so the default status of a new Reachability cannot be
    // notReachable. The expected lists hold two entries, which also shows that observe does not
    // report the current status on registration.
    reachability.setStatus(NetworkStatus::notReachable);
    reachability.setStatus(NetworkStatus::reachableViaWWAN);
    const std::vector<NetworkStatus> expected{NetworkStatus::notReachable, NetworkStatus::reachableViaWWAN};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

TEST(Reachability, settingTheSameStatusTellsNobody) {
    Reachability reachability(NetworkStatus::notReachable);
    int calls = 0;
    auto token = reachability.observe([&](NetworkStatus) { ++calls; });
    reachability.setStatus(NetworkStatus::notReachable);
    EXPECT_EQ(calls, 0);
    reachability.setStatus(NetworkStatus::reachableViaWiFi);
    // The second identical call is silent, so the count ends at 1: nothing for the starting
    // status, one for the change to WiFi, nothing for the repeat.
    reachability.setStatus(NetworkStatus::reachableViaWiFi);
    EXPECT_EQ(calls, 1);
}

TEST(Reachability, observationEndsWithItsToken) {
    Reachability reachability;
    int calls = 0;
    {
        auto token = reachability.observe([&](NetworkStatus) { ++calls; });
        reachability.setStatus(NetworkStatus::notReachable);
    }
    // The token is gone by now, so this change, although real, must leave the count at 1. It also
    // shows that an observer ending before the Reachability leaves it usable.
    reachability.setStatus(NetworkStatus::reachableViaWiFi);
    EXPECT_EQ(calls, 1);
}

TEST(Reachability, observerSeesTheNewStatusAlreadyInPlace) {
    Reachability reachability;
    std::optional<NetworkStatus> seen;
    // The observer ignores its argument and asks the object instead. This holds only if setStatus
    // stores the new value before it calls anyone.
    auto token = reachability.observe([&](NetworkStatus) { seen = reachability.currentReachabilityStatus(); });
    reachability.setStatus(NetworkStatus::reachableViaWWAN);
    EXPECT_EQ(seen, NetworkStatus::reachableViaWWAN);
}

TEST(Reachability, queriesFollowTheStatus) {
    // A status with the answers that the three yes-or-no queries must give for it. WiFi and WWAN
    // exclude each other, and either one means reachable.
    struct Case {
        NetworkStatus status;
        bool reachable, wifi, wwan;
    };
    const Case cases[] = {
        {NetworkStatus::notReachable, false, false, false},
        {NetworkStatus::reachableViaWiFi, true, true, false},
        {NetworkStatus::reachableViaWWAN, true, false, true},
    };
    Reachability reachability;
    for (const Case& c : cases) {
        reachability.setStatus(c.status);
        EXPECT_EQ(reachability.currentReachabilityStatus(), c.status);
        EXPECT_EQ(reachability.isReachable(), c.reachable);
        EXPECT_EQ(reachability.isReachableViaWiFi(), c.wifi);
        EXPECT_EQ(reachability.isReachableViaWWAN(), c.wwan);
    }
}

// IFF_UP says the interface is switched on, IFF_RUNNING that it is operational. An interface needs
// both to count, so the cases below also try each flag alone.
constexpr unsigned upAndRunning = IFF_UP | IFF_RUNNING;

TEST(LinuxReachability, classifiesInterfacesThatAreUpAndNotLoopback) {
    using Interfaces = std::vector<LinuxReachability::Interface>;
    struct Case {
        const char* name;
        Interfaces interfaces;
        NetworkStatus expected;
    };
    // Wired links count as WiFi, and a usable WiFi or wired link wins over a modem wherever it
    // stands in the list. In modemWithWiredDown eth0 has IFF_UP alone and is skipped, which leaves
    // wwan0 and so WWAN. A modem is known by its name, but the wireless flag, the third value,
    // outweighs the name: wwan0 with true is WiFi.
    const Case cases[] = {
        {"none", {}, NetworkStatus::notReachable},
        {"loopbackOnly", {{"lo", upAndRunning | IFF_LOOPBACK}}, NetworkStatus::notReachable},
        {"wiredUp", {{"lo", upAndRunning | IFF_LOOPBACK}, {"eth0", upAndRunning}}, NetworkStatus::reachableViaWiFi},
        {"wirelessUp", {{"wlan0", upAndRunning, true}}, NetworkStatus::reachableViaWiFi},
        {"upButNotRunning", {{"eth0", IFF_UP}}, NetworkStatus::notReachable},
        {"runningButDown", {{"eth0", IFF_RUNNING}}, NetworkStatus::notReachable},
        {"modemOnly", {{"wwan0", upAndRunning}}, NetworkStatus::reachableViaWWAN},
        {"qualcommModem", {{"rmnet_data0", upAndRunning}}, NetworkStatus::reachableViaWWAN},
        {"modemAndWired", {{"wwan0", upAndRunning}, {"eth0", upAndRunning}}, NetworkStatus::reachableViaWiFi},
        {"modemWithWiredDown", {{"eth0", IFF_UP}, {"wwan0", upAndRunning}}, NetworkStatus::reachableViaWWAN},
        {"wirelessWithModemName", {{"wwan0", upAndRunning, true}}, NetworkStatus::reachableViaWiFi},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinuxReachability::classify(c.interfaces), c.expected) << c.name;
    }
}

TEST(LinuxReachability, wirelessCheckRefusesNamesThatLeaveTheInterfaceDirectory) {
    // These names are empty, are dot entries or contain a slash, so as part of a path they would
    // not name a single entry of the interface directory.
    for (const char* name : {"", "..", "../../proc/self", "a/b", "."}) {
        EXPECT_FALSE(LinuxReachability::isWireless(name)) << name;
    }
    EXPECT_FALSE(LinuxReachability::isWireless("lo"));
}

}  // namespace
}  // namespace platform
