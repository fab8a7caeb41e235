#pragma once

#include <string>

#include "platform/UserInterfaceIdiom.h"
#include "platform/screen/InterfaceOrientation.h"

// The welcome pictures for one brand, device and orientation: a name pattern with one "%li"
// (the page number from 1), the page count and the size of a page in points.
struct RVNWelcomePictureSet {
    std::string pattern;
    int pages = 0;
    double width = 0;
    double height = 0;
    // Tablets hide the horizontal scroll indicator in portrait.
    bool tablet = false;

    struct Device {
        bool veskoApp = false;
        platform::UserInterfaceIdiom idiom = platform::UserInterfaceIdiom::phone;
        // A tablet of the large family ("iPad6" identifiers).
        bool largeTablet = false;
        double screenHeight = 0;
    };

    static RVNWelcomePictureSet forDevice(const Device& device, platform::InterfaceOrientation orientation);

    // The image name of the page (from 1).
    std::string imageName(int page) const;
};
