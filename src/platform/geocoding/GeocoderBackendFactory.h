#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/geocoding/GeocoderBackend.h"

namespace platform {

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
