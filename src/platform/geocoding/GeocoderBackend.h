#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geocoding/Placemark.h"
#include "platform/location/Location.h"
#include "platform/net/Error.h"

namespace platform {

// How one back end turns a position into placemarks. The completion runs once, on the main
// queue, with placemarks or an error.
class GeocoderBackend {
public:
    using Completion = std::function<void(const std::vector<Placemark>& placemarks, const std::optional<Error>& error)>;
    virtual ~GeocoderBackend() = default;
    virtual void reverseGeocode(const Location& location, Completion completion) = 0;
};

// Makes the back end of every geocoder of one Environment, given the service's base address:
// the Nominatim protocol over HttpSession until a front end installs its own.
class GeocoderBackendFactory {
public:
    using Maker = std::function<std::unique_ptr<GeocoderBackend>(const std::string& serviceAddress)>;

    static GeocoderBackendFactory& current();
    // An empty maker restores the built-in one.
    void install(Maker maker) { maker_ = std::move(maker); }
    std::unique_ptr<GeocoderBackend> make(const std::string& serviceAddress) const;

private:
    Maker maker_;
};

}  // namespace platform
