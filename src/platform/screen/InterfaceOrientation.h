/*
 * Names the four interface orientations and gives each its own bit, so a set of them fits in one
 * unsigned.
 */
#pragma once

namespace platform {

enum class InterfaceOrientation { portrait, portraitUpsideDown, landscapeLeft, landscapeRight };

// A set of orientations, as a screen's supportedInterfaceOrientations answers it.
enum InterfaceOrientationMask : unsigned {
    orientationMaskPortrait = 1u << 0,
    orientationMaskPortraitUpsideDown = 1u << 1,
    orientationMaskLandscapeLeft = 1u << 2,
    orientationMaskLandscapeRight = 1u << 3,
    orientationMaskLandscape = orientationMaskLandscapeLeft | orientationMaskLandscapeRight,
    orientationMaskAllButUpsideDown = orientationMaskPortrait | orientationMaskLandscape,
    orientationMaskAll = orientationMaskAllButUpsideDown | orientationMaskPortraitUpsideDown,
};

// Relies on the enumerators standing in the same order as the mask bits: landscapeLeft has the
// value 2, so the result is 1u << 2 = 4, which is orientationMaskLandscapeLeft. Reordering one
// enum means reordering the other.
constexpr unsigned maskOf(InterfaceOrientation orientation) {
    return 1u << static_cast<unsigned>(orientation);
}

constexpr bool isLandscape(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::landscapeLeft ||
           orientation == InterfaceOrientation::landscapeRight;
}

}  // namespace platform
