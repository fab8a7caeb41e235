#pragma once

// The two device questions the web shell's transitions ask of the current environment.
namespace DeviceFamily {

// The oldest phone family (hardware model identifiers beginning with "iPhone3").
bool isIPhone3Family();
// A tablet (the device's interface idiom).
bool isTablet();

}  // namespace DeviceFamily
