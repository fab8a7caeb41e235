/*
 * Turns the scheme and port into the addresses that the sandbox hands out. The constructor puts
 * the base together once and the getters append their paths to it; the payment address is built
 * separately because its host differs. Both JSON views call the getters, so a path is changed in
 * one place.
 */
#include "core/SandboxAddresses.h"

namespace sandbox {

SandboxAddresses::SandboxAddresses(bool tls, int port)
    : tls_(tls),
      port_(port),
      base_(std::string(tls ? "https" : "http") + "://" + kHost + ":" + std::to_string(port)) {}

std::string SandboxAddresses::paymentURL() const {
    return std::string(tls_ ? "https" : "http") + "://" + kPaymentHost + ":" + std::to_string(port_) +
           "/sporing/sende/betaling.html";
}

nlohmann::json SandboxAddresses::buildSettings() const {
    return {{"trakkoURL", trakkoURL()},
            {"ravnorIDURL", ravnorIDURL()},
            {"ravnorIdCookieDomain", kHost},
            {"profileURL", profileURL()},
            {"sendingURL", sendingURL()},
            {"ravnorURL", ravnorURL()},
            {"veskoURL", veskoURL()},
            {"pickupPointURL", pickupPointURL()},
            {"reverseGeocodingURL", reverseGeocodingURL()},
            {"mapTileURL", mapTileURL()},
            {"identityProviderHost", kHost},
            {"identityProviderPreproductionHost", kPreproductionIdentityHost},
            {"paymentTerminalHosts", kPaymentHost},
            {"paymentURL", paymentURL()},
            {"sandboxControlURL", controlURL()}};
}

// This list is kept by hand: a key added to buildSettings does not reach the pages by itself.
nlohmann::json SandboxAddresses::pageSettings() const {
    return {{"trakkoURL", trakkoURL()},
            {"ravnorIDURL", ravnorIDURL()},
            {"profileURL", profileURL()},
            {"sendingURL", sendingURL()},
            {"paymentURL", paymentURL()},
            {"pickupPointURL", pickupPointURL()}};
}

}  // namespace sandbox
