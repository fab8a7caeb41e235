/*
 * Collects the configured host texts from the build settings and the bundle's information
 * dictionary, and matches hosts against them. The lists are built anew on each call.
 */
#include "web/RVNInterceptedHosts.h"

#include "app/BuildSettings.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "web/JockeyTrustedHosts.h"

namespace RVNInterceptedHosts {

bool containsAny(const std::string& host, const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
        if (!text.empty() && host.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> identityProviderHosts() {
    std::vector<std::string> hosts;
    for (const char* key : {identityProviderHostKey, identityProviderPreproductionHostKey}) {
        // A key without a value is skipped, so the result holds none, one or two texts, production
        // first.
        if (auto host = BuildSettings::string(key)) hosts.push_back(*host);
    }
    return hosts;
}

std::vector<std::string> paymentTerminalHosts() {
    const auto value = platform::Environment::current().bundle().objectForInfoDictionaryKey(paymentTerminalHostsKey);
    return JockeyTrustedHosts::hostsOfSetting(value);
}

}  // namespace RVNInterceptedHosts
