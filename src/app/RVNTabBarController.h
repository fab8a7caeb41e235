#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/GeofencingManagerDelegate.h"
#include "platform/screen/TabBarController.h"

// The root of the window: the tabs composed for the brand and the device, the tab bar's look,
// the "update page" events when a tab is chosen, and the geofencing permission request.
class RVNTabBarController : public platform::TabBarController, public GeofencingManagerDelegate {
public:
    // Unselected items show their picture in this colour, out of 255.
    static constexpr double unselectedRed = 113;
    static constexpr double unselectedGreen = 112;
    static constexpr double unselectedBlue = 116;
    static constexpr const char* accessibilityLanguage = "no";

    std::string className() const override { return "RVNTabBarController"; }

    // Composes the tabs: "Trakko", "Sending" when the send tab is shown, "Zararodiza", "Profile".
    void awakeFromNib();
    // The initial screen of the device's variant of the storyboard becomes the only screen of
    // the navigation stack at the index (a new stack when the index is the next one).
    void addViewControllerWithName(const std::string& name, std::size_t index);
    // The storyboard base names of the tabs, in order.
    const std::vector<std::string>& tabNames() const { return tabNames_; }

    void viewDidLoad() override;
    void tabBarDidSelectItem(platform::TabBar& tabBar, platform::TabBarItem& item) override;
    void geofencingManagerRequiresAuthorization(GeofencingManager* manager,
                                                std::function<void(bool)> didAuthorize) override;

private:
    void styleItem(platform::TabBarItem& item, const std::string& name);

    std::vector<std::string> tabNames_;
};
