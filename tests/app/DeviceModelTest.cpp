/*
 * Checks how a hardware identifier, helped by the screen width for simulator identifiers, becomes
 * a numeric device type. The first test feeds identifiers and widths straight into the lookup, and
 * the second reaches the same numbers through a device and a screen object.
 */
#include "app/DeviceModel.h"

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Screen.h"

namespace {

TEST(DeviceModel, identifiersMapToTheFirstMatchingRow) {
    struct Case {
        const char* identifier;
        std::optional<double> width;
        int type;
    };
    // The width matters for x86_64 and i386: 375 gives 2, while 768 and 1024 give 3, and a missing
    // width counts as the small screen. Case matters as well, since "iphone3,1" falls through to 0
    // just like an empty or unlisted identifier.
    const Case cases[] = {
        {"iPad6,7", 1024, 27},    {"iPad6", 1024, 27},     {"iPad7,3", 1024, 33},
        {"iPhone3,1", 320, 9},    {"iPhone3", 320, 9},     {"iPhone9,1", 375, 31},
        {"iPhone5,3", 320, 12},   {"iPhone5,2", 320, 11},  {"iPhone5", 320, 31},
        {"iPhone7,2", 375, 14},   {"iPhone7,1", 414, 15},  {"iPhone1,1", 320, 6},
        {"iPod4,1", 320, 21},     {"iPod7,1", 320, 32},    {"AppleTV3,2", 0, 29},
        {"AppleTV5,3", 0, 34},    {"iFPGA", 0, 35},        {"x86_64", 1024, 3},
        {"x86_64", 375, 2},       {"x86_64", 768, 3},      {"i386", 1024, 3},
        {"i386", 375, 2},         {"x86_64", std::nullopt, 2},
        {"", 375, 0},             {"aarch64", 375, 0},     {"iphone3,1", 320, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceModel::platformTypeForIdentifier(c.identifier, c.width), c.type)
            << c.identifier;
    }
}

}  // namespace

namespace {

TEST(DeviceModel, deviceIdentifierAndMainScreenDecideTheType) {
    platform::Device device;
    device.setModelIdentifier("x86_64");
    const platform::Screen tablet({1024, 768});
    const platform::Screen phone({375, 667});
    EXPECT_EQ(DeviceModel::platform(device), "x86_64");
    EXPECT_EQ(DeviceModel::platformType(device, &tablet), 3);
    EXPECT_EQ(DeviceModel::platformType(device, &phone), 2);
    // Having no screen is allowed and gives the same answer as the phone screen.
    EXPECT_EQ(DeviceModel::platformType(device, nullptr), 2);
    device.setModelIdentifier("iPhone3,1");
    EXPECT_EQ(DeviceModel::platformType(device, &phone), DeviceModel::iPhone3Family);
    EXPECT_EQ(DeviceModel::getSysInfoByName(device, "kern.unknown"), "");
}

}  // namespace
