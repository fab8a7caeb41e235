#pragma once

#include <functional>
#include <optional>

#include "pickup/ServiceCountry.h"
#include "platform/location/Location.h"

namespace platform {
class Geocoder;
}

// Which service country a position lies in: the reverse geocoder's country code when it is
// "NO", "DK" or "SE"; otherwise, for a logged-in user, the country of the profile's phone code.
// decided(country) continues the flow; decided(none) ends it without a query; loggedOut()
// when nobody is (or can stay) logged in. One of the two is called once, on the main queue.
namespace RVNServiceCountryDecision {

using Decided = std::function<void(std::optional<ServiceCountry> country)>;
using LoggedOut = std::function<void()>;

void decide(platform::Geocoder& geocoder, const std::optional<platform::Location>& position, Decided decided, LoggedOut loggedOut);

}  // namespace RVNServiceCountryDecision
