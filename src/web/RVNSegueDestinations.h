#pragma once

#include <string>

// What the screens that the parcel web screens open by segue take from them. The screens of
// those segues adopt the role they need; a destination without it is shown as it is.

// "mapSegue": the pickup point to show on the map.
class RVNPickupPointOnMapDestination {
public:
    virtual ~RVNPickupPointOnMapDestination() = default;
    virtual void setPickupPointID(const std::string& pickupPointID) = 0;
    virtual void setCountryCodeForPickupPoint(const std::string& countryCode) = 0;
};

// "interceptURLSegue": the address the intercepted page opens (the destination itself, or the
// top screen of a destination navigation stack).
class RVNInterceptURLDestination {
public:
    virtual ~RVNInterceptURLDestination() = default;
    virtual void setInterceptURL(const std::string& interceptURL) = 0;
};

// "shareSegue": the top screen of the destination navigation stack makes a new share flow for
// the parcel.
class RVNConsignmentSharerDestination {
public:
    virtual ~RVNConsignmentSharerDestination() = default;
    virtual void setConsignmentSharerForConsignmentID(const std::string& consignmentID) = 0;
};
