/*
 * Copies the configured look onto a single bar; an unset translucency or tab tint leaves that
 * bar's own value.
 */
#include "platform/ApplicationAppearance.h"

#include "platform/screen/NavigationBar.h"
#include "platform/screen/TabBar.h"

namespace platform {

void ApplicationAppearance::applyTo(NavigationBar& bar) const {
    if (navigationBarTranslucent) bar.setTranslucent(*navigationBarTranslucent);
    // Passed on even when unset, since none itself selects the default colour.
    bar.setBarTintColor(navigationBarTintColor);
}

void ApplicationAppearance::applyTo(TabBar& bar) const {
    if (tabBarTintColor) bar.setTintColor(tabBarTintColor);
}

}  // namespace platform
