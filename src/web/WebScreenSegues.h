#pragma once

#include <memory>
#include <string>

namespace platform {
class StoryboardSegue;
class ViewController;
}  // namespace platform

// What the parcel web screens do alike when they open a native screen.
namespace WebScreenSegues {

// "mapSegue": the pickup point and its country; the bottom bar hides.
void prepareMap(platform::StoryboardSegue& segue, const std::string& pickupPointID, const std::string& countryCode);
// "shareSegue": a new share flow for the parcel.
void prepareShare(platform::StoryboardSegue& segue, const std::string& consignmentID);
// "interceptURLSegue" and its pushed variant: the address the intercepted page opens.
void prepareInterceptURL(platform::StoryboardSegue& segue, const std::string& interceptURL);
// The scanner of the device kind, presented from the screen, sliding up.
void presentBarcodeScanner(platform::ViewController& presenter);

}  // namespace WebScreenSegues
