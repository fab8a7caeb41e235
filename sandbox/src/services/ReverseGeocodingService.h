#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// "/nominatim/reverse?format=jsonv2&lat=..&lon=..", compatible with Nominatim's reverse API
// (also format=json), answered with the nearest town of an offline table; farther than 300 km
// from any town: {"error": "Unable to geocode"}, as Nominatim answers over open sea.
void addReverseGeocodingService(Router& router, SandboxContext& context);

}  // namespace sandbox
