/*
 * Classifies the device by its hardware identifier. platformType reads the identifier from the
 * device and the width from the main screen, if there is one, and passes both to
 * platformTypeForIdentifier. That function needs neither object: it searches the table first and
 * uses the width only for simulator identifiers.
 */
#include "app/DeviceModel.h"

#include <array>

#include "platform/Device.h"
#include "platform/Screen.h"

namespace DeviceModel {
namespace {

enum class Match { exact, prefix };

// The type numbers are what callers compare against; 9 and 27 are repeated as constants in the
// header and must stay in step with it.
struct Row {
    Match match;
    std::string_view identifier;
    int type;
};

// Order matters, since the search stops at the first match. The bare family prefixes stand last to
// catch models without a row of their own: "iPad7,1" passes the numbered rows and gets 33, whereas
// an earlier "iPad" row would hide them all.
constexpr std::array rows{
    Row{Match::exact, "iFPGA", 35},      Row{Match::exact, "iPhone1,1", 6},
    Row{Match::exact, "iPhone1,2", 7},   Row{Match::prefix, "iPhone2", 8},
    Row{Match::prefix, "iPhone3", 9},    Row{Match::prefix, "iPhone4", 10},
    Row{Match::exact, "iPhone5,1", 11},  Row{Match::exact, "iPhone5,2", 11},
    Row{Match::exact, "iPhone5,3", 12},  Row{Match::exact, "iPhone5,4", 12},
    Row{Match::exact, "iPhone6,1", 13},  Row{Match::exact, "iPhone6,2", 13},
    Row{Match::exact, "iPhone7,2", 14},  Row{Match::exact, "iPhone7,1", 15},
    Row{Match::exact, "iPhone8,1", 16},  Row{Match::exact, "iPhone8,2", 17},
    Row{Match::prefix, "iPod1", 18},     Row{Match::prefix, "iPod2", 19},
    Row{Match::prefix, "iPod3", 20},     Row{Match::prefix, "iPod4", 21},
    Row{Match::prefix, "iPad1", 22},     Row{Match::prefix, "iPad2", 23},
    Row{Match::prefix, "iPad3", 24},     Row{Match::prefix, "iPad4", 25},
    Row{Match::prefix, "iPad5", 26},     Row{Match::prefix, "iPad6", 27},
    Row{Match::prefix, "AppleTV2", 28},  Row{Match::prefix, "AppleTV3", 29},
    Row{Match::prefix, "iPhone", 31},    Row{Match::prefix, "iPod", 32},
    Row{Match::prefix, "iPad", 33},      Row{Match::prefix, "AppleTV", 34},
};

constexpr int simulatorPhone = 2;
constexpr int simulatorTablet = 3;
constexpr double tabletWidth = 768;

bool matches(const Row& row, std::string_view identifier) {
    return row.match == Match::exact ? identifier == row.identifier
                                     : identifier.starts_with(row.identifier);
}

}  // namespace

int platformTypeForIdentifier(std::string_view identifier,
                              std::optional<double> mainScreenWidth) {
    for (const auto& row : rows) {
        if (matches(row, identifier)) return row.type;
    }
    // The ending covers "i386"; "x86_64" ends in "64" and needs its own comparison.
    if (identifier.ends_with("86") || identifier == "x86_64") {
        if (!mainScreenWidth) return simulatorPhone;
        // A width of exactly 768 already counts as a tablet, and an unknown width counts as a
        // phone.
        return *mainScreenWidth < tabletWidth ? simulatorPhone : simulatorTablet;
    }
    // 0 stands for an identifier that nothing matched.
    return 0;
}

}  // namespace DeviceModel

namespace DeviceModel {

std::string getSysInfoByName(const platform::Device& device, const char* name) {
    // A null name becomes an empty one, because a string must not be built from a null pointer.
    return device.sysInfoByName(name ? name : "");
}

std::string platform(const platform::Device& device) {
    // The function shares its name with the namespace, but a name before "::" is looked up among
    // namespaces and types only, so this still finds the namespace.
    return getSysInfoByName(device, platform::Device::machineKey);
}

int platformType(const platform::Device& device, const platform::Screen* mainScreen) {
    std::optional<double> width;
    // Without a main screen the width stays empty, which is different from a width of 0.
    if (mainScreen != nullptr) width = mainScreen->bounds().width;
    return platformTypeForIdentifier(platform(device), width);
}

}  // namespace DeviceModel
