#pragma once

#include <optional>

#include "platform/screen/Color.h"
#include "platform/screen/Geometry.h"
#include "platform/screen/Image.h"

namespace platform {

class NavigationBar;
class TabBar;

// The application-wide look of bars and text inputs, set once at launch and applied to every
// bar made afterwards. Unset values leave the platform's own look.
struct ApplicationAppearance {
    std::optional<Color> tabBarTintColor;

    std::optional<Image> navigationBarBackgroundImage;
    std::optional<Image> navigationBarShadowImage;
    std::optional<Image> backIndicatorImage;
    std::optional<Image> backIndicatorTransitionMaskImage;
    std::optional<bool> navigationBarTranslucent;
    // The bar's own colour; none keeps the platform default.
    std::optional<Color> navigationBarTintColor;
    std::optional<Color> navigationBarTitleTextColor;
    // Offset of the back buttons' titles (far off the bar hides them).
    Point backButtonTitlePositionAdjustment;

    // The colour of alert buttons; none keeps the platform's.
    std::optional<Color> alertTintColor;

    std::optional<Color> searchFieldTextColor;
    std::optional<Color> textViewTextColor;

    void applyTo(NavigationBar& bar) const;
    void applyTo(TabBar& bar) const;
};

}  // namespace platform
