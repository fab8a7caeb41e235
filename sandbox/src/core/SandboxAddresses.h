#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

// Where each service and page lives below http(s)://127.0.0.1:<port>.
class SandboxAddresses {
  public:
    static constexpr const char* kHost = "127.0.0.1";
    // The payment terminal stands apart from the carrier's host: the same server, reached as
    // "localhost", so its pages are on a host of their own for the client.
    static constexpr const char* kPaymentHost = "localhost";
    // A pre-production identity host that no sandbox page uses.
    static constexpr const char* kPreproductionIdentityHost = "id.preprod.ravnor.example";

    SandboxAddresses(bool tls, int port);

    int port() const { return port_; }
    bool tls() const { return tls_; }
    // "http://127.0.0.1:<port>"
    const std::string& base() const { return base_; }
    std::string trakkoURL() const { return base_ + "/sporing"; }
    std::string ravnorIDURL() const { return base_ + "/id"; }
    std::string profileURL() const { return base_ + "/id/profile"; }
    std::string sendingURL() const { return base_ + "/sporing/sende"; }
    std::string ravnorURL() const { return base_ + "/ravnor"; }
    std::string veskoURL() const { return base_ + "/vesko"; }
    std::string pickupPointURL() const { return base_ + "/pickup"; }
    std::string reverseGeocodingURL() const { return base_ + "/nominatim/reverse"; }
    // The map tiles' address template (z/x/y of the standard Web Mercator tiling).
    std::string mapTileURL() const { return base_ + "/tiles/{z}/{x}/{y}.png"; }
    std::string controlURL() const { return base_ + "/_sandbox"; }
    // The send flow's payment page on the payment terminal's host.
    std::string paymentURL() const;

    // The build-settings keys that hold addresses, plus the cookie domain.
    nlohmann::json buildSettings() const;
    // The subset that the hosted pages see.
    nlohmann::json pageSettings() const;

  private:
    bool tls_;
    int port_;
    std::string base_;
};

}  // namespace sandbox
