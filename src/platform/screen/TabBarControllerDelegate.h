#pragma once

namespace platform {

class TabBarController;
class ViewController;

// Asked before and told after a user's choice of a tab.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(TabBarController&, ViewController&) {
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(TabBarController&, ViewController&) {}
};

}  // namespace platform
