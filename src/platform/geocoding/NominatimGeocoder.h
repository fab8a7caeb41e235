#pragma once

#include <memory>

#include "platform/geocoding/GeocoderBackend.h"
#include "platform/net/HttpSession.h"

namespace platform {

// Reverse geocoding against a Nominatim-compatible service: GET its reverse endpoint (the
// address given, ".../reverse") with "format" "jsonv2", "lat" and "lon". Transport and status failures pass on as
// they are; the answer is read by NominatimReverseAnswer.
class NominatimGeocoder : public GeocoderBackend {
public:
    explicit NominatimGeocoder(const std::string& serviceAddress);
    void reverseGeocode(const Location& location, Completion completion) override;

private:
    std::string reverseAddress_;
    std::unique_ptr<HttpSession> session_;
};

}  // namespace platform
