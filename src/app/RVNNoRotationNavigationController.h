#pragma once

#include <string>

#include "platform/screen/NavigationController.h"

// A navigation stack that does not turn on its own: portrait only while the scanner is on top,
// every orientation otherwise.
class RVNNoRotationNavigationController : public platform::NavigationController {
public:
    static constexpr const char* scannerClassName = "RVNBarcodeScanningViewController";

    using platform::NavigationController::NavigationController;
    std::string className() const override { return "RVNNoRotationNavigationController"; }

    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;
    // The older orientation query: portrait and upside-down portrait only.
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation orientation) const;
};
