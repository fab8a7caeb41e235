#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Device;
class Screen;
}  // namespace platform

// Which hardware family the device belongs to (the device category "platform").
namespace DeviceModel {

// The only platform types callers compare against.
inline constexpr int iPhone3Family = 9;
inline constexpr int iPad6Family = 27;

// The named system value as text.
std::string getSysInfoByName(const platform::Device& device, const char* name);
// The hardware model identifier ("hw.machine").
std::string platform(const platform::Device& device);
// The identifier of the device mapped to its platform type; the main screen decides between
// the simulator's phone and tablet types.
int platformType(const platform::Device& device, const platform::Screen* mainScreen);

// The classification table itself: the first matching row wins.
int platformTypeForIdentifier(std::string_view identifier,
                              std::optional<double> mainScreenWidth);

}  // namespace DeviceModel
