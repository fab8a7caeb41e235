/*
 * Turns configured addresses and host entries into a set of normalised origins and answers whether
 * a page's origin is in it. Entries and page addresses pass through the same originOf, so both
 * sides are compared in one spelling. The set is filled in the constructor and only read
 * afterwards.
 */
#include "web/JockeyTrustedHosts.h"

#include "app/BuildSettings.h"
#include "platform/AsciiCase.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/net/Url.h"

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Empty parts are kept, so "a,,b" gives three; add drops the blank ones later.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

constexpr const char* bareHostScheme = "https://";

constexpr const char* carrierAddressKeys[] = {BuildSettings::trakkoURL, BuildSettings::ravnorIDURL,
                                              BuildSettings::profileURL, BuildSettings::sendingURL,
                                              BuildSettings::pickupPointURL};

}  // namespace

JockeyTrustedHosts::JockeyTrustedHosts(const std::vector<std::string>& hosts) {
    for (const auto& host : hosts) add(host);
}

JockeyTrustedHosts JockeyTrustedHosts::fromBuildSettings() {
    std::vector<std::string> hosts;
    for (const char* key : carrierAddressKeys) {
        const auto address = BuildSettings::string(key);
        // A setting that is absent adds no origin; the other keys are still read.
        if (!address) continue;
        hosts.push_back(*address);
    }
    // The value may be text, an array or something else; hostsOfSetting sorts that out.
    const auto extra = platform::Environment::current().bundle().objectForInfoDictionaryKey(trustedBridgeHostsKey);
    for (auto& host : hostsOfSetting(extra)) hosts.push_back(std::move(host));
    return JockeyTrustedHosts(hosts);
}

std::vector<std::string> JockeyTrustedHosts::hostsOfSetting(const nlohmann::json& value) {
    std::vector<std::string> hosts;
    if (value.is_string()) return splitAtCommas(value.get<std::string>());
    if (!value.is_array()) return hosts;
    for (const auto& element : value) {
        // Elements that are not text are skipped, and the rest of the array still counts.
        if (element.is_string()) hosts.push_back(element.get<std::string>());
    }
    return hosts;
}

std::string JockeyTrustedHosts::normalisedHost(const std::string& host) { return platform::asciiLowercase(trimmed(host)); }

std::optional<std::string> JockeyTrustedHosts::originOf(const std::string& address) {
    const auto url = platform::Url::parse(address);
    if (!url || url->host().empty()) return std::nullopt;
    // Path and query are left out, so a full service address stands for its whole origin. Writing
    // the effective port makes an https address without a port equal to one that names 443.
    return url->scheme() + "://" + normalisedHost(url->host()) + ":" + std::to_string(url->effectivePort());
}

void JockeyTrustedHosts::add(const std::string& entry) {
    const std::string text = trimmed(entry);
    if (text.empty()) return;
    // The separator decides: "pages.example:8443" has none, so it gets the https scheme and keeps
    // its port 8443.
    const bool bareHost = text.find("://") == std::string::npos;
    // Entries without a usable host are dropped silently, and duplicates collapse in the set.
    if (auto origin = originOf(bareHost ? bareHostScheme + text : text)) origins_.insert(std::move(*origin));
}

bool JockeyTrustedHosts::allowsPageAt(const std::string& pageAddress) const {
    const auto origin = originOf(pageAddress);
    // The match is exact, so a subdomain of a listed host needs its own entry. An address without
    // an origin is refused.
    return origin && origins_.count(*origin) > 0;
}
