/*
 * Picks welcome pictures by table lookup. forDevice splits on the idiom: tablets match on brand
 * and size family, and orientation picks the pattern and swaps the sides; phones match on screen
 * height and ignore orientation. imageName then fills a page number into the chosen pattern.
 */
#include "ui/RVNWelcomePictureSet.h"

#include "platform/StringFormat.h"

namespace {

struct PhoneRow {
    double screenHeight;
    const char* vesko;
    const char* main;
    double width;
};

// Phones by screen height; the last row is every other phone.
constexpr PhoneRow phoneRows[] = {
    {568, "vesko-iphone5-bilde%li", "iphone5-bilde%li", 320},
    {667, "vesko-iphone6-bilde%li", "iphone6-bilde%li", 375},
    {736, "vesko-iphone6plus-bilde%li", "iphone6plus-bilde%li", 414},
    {480, "vesko-iphone4-bilde%li", "iphone4-bilde%li", 320},
};

struct TabletRow {
    bool veskoApp;
    bool largeTablet;
    const char* portrait;
    const char* landscape;
    double shortSide;
    double longSide;
};

// Holds every combination of the two flags, so the loop in tabletSet finds a row for each device.
constexpr TabletRow tabletRows[] = {
    {true, true, "vesko-ipadpro-p-bilde%li", "vesko-ipadpro-l-bilde%li", 1024, 1366},
    {true, false, "vesko-ipad-p-bilde%li", "vesko-ipad-l-bilde%li", 768, 1024},
    {false, true, "trakko-ipadpro-p-bilde%li", "trakko-ipadpro-l-bilde%li", 1024, 1366},
    {false, false, "portrait_bilde%li", "pad_landscape_bilde%li", 768, 1024},
};

constexpr int tabletPages = 4;
constexpr int veskoPhonePages = 4;
constexpr int mainPhonePages = 5;

RVNWelcomePictureSet tabletSet(const RVNWelcomePictureSet::Device& device, bool landscape) {
    for (const TabletRow& row : tabletRows) {
        if (row.veskoApp != device.veskoApp || row.largeTablet != device.largeTablet) continue;
        RVNWelcomePictureSet set;
        set.tablet = true;
        set.pages = tabletPages;
        set.pattern = landscape ? row.landscape : row.portrait;
        // The long side becomes the width in landscape: a large tablet gets 1366 by 1024, and 1024
        // by 1366 in portrait.
        set.width = landscape ? row.longSide : row.shortSide;
        set.height = landscape ? row.shortSide : row.longSide;
        return set;
    }
    return {};
}

RVNWelcomePictureSet phoneSet(const RVNWelcomePictureSet::Device& device) {
    // Used when no height matches: a phone 812 points high gets the 480 row, so its set is 320 by
    // 480, not the screen's size.
    const PhoneRow* match = &phoneRows[std::size(phoneRows) - 1];
    for (const PhoneRow& row : phoneRows) {
        if (row.screenHeight == device.screenHeight) {
            match = &row;
            break;
        }
    }
    RVNWelcomePictureSet set;
    set.pattern = device.veskoApp ? match->vesko : match->main;
    set.pages = device.veskoApp ? veskoPhonePages : mainPhonePages;
    set.width = match->width;
    set.height = match->screenHeight;
    return set;
}

}  // namespace

RVNWelcomePictureSet RVNWelcomePictureSet::forDevice(const Device& device,
                                                     platform::InterfaceOrientation orientation) {
    if (device.idiom == platform::UserInterfaceIdiom::pad) return tabletSet(device, platform::isLandscape(orientation));
    return phoneSet(device);
}

std::string RVNWelcomePictureSet::imageName(int page) const {
    // The cast matches "%li", which takes a long: page 2 of "iphone6-bilde%li" gives
    // "iphone6-bilde2".
    return platform::stringWithFormat(pattern, {static_cast<long>(page)});
}
