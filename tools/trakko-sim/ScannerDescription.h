#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class ViewController;
}

namespace sim::ScannerDescription {

// For the scanner screen: its hint label's text ("hint") and the torch button's title
// ("torch"); nothing for other screens.
void addTo(platform::ViewController& screen, nlohmann::json& described);

}  // namespace sim::ScannerDescription
