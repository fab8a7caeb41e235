#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The hosts whose pages may speak over the bridge: those of the carrier's page and service
// addresses in the build settings, plus the extra hosts of the build setting
// "trustedBridgeHosts" (an array of host names or one comma-separated text). Hosts compare
// without regard to case; ports and schemes do not matter.
class JockeyTrustedHosts {
public:
    static constexpr const char* trustedBridgeHostsKey = "trustedBridgeHosts";

    JockeyTrustedHosts() = default;
    explicit JockeyTrustedHosts(const std::vector<std::string>& hosts);

    // The hosts named by the current environment's build settings.
    static JockeyTrustedHosts fromBuildSettings();
    // The host names of a "trustedBridgeHosts" value; anything else gives none.
    static std::vector<std::string> hostsOfSetting(const nlohmann::json& value);

    // A host name as compared here: without surrounding blanks, in lower case.
    static std::string normalisedHost(const std::string& host);

    // Whether the page shown at the address (the web view's top-level page) is trusted.
    bool allowsPageAt(const std::string& pageAddress) const;
    const std::set<std::string>& hosts() const { return hosts_; }

private:
    void add(const std::string& host);
    std::set<std::string> hosts_;
};
