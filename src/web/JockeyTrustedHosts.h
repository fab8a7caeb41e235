#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The origins whose documents may speak over the bridge: those of the carrier's page and
// service addresses in the build settings, plus the entries of the build setting
// "trustedBridgeHosts" (an array or one comma-separated text). An entry is an origin
// ("https://pages.example:8443") or a bare host, which stands for its https origin on port 443.
// An origin is scheme, host (without regard to case) and port: another scheme or port of a
// carrier host is another origin.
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
    // "scheme://host:port" of an address, the port always written; none for an address
    // without a host.
    static std::optional<std::string> originOf(const std::string& address);

    // Whether the document at the address may use the bridge.
    bool allowsPageAt(const std::string& pageAddress) const;
    const std::set<std::string>& origins() const { return origins_; }

private:
    void add(const std::string& entry);
    std::set<std::string> origins_;
};
