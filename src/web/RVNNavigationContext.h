#pragma once

#include <memory>
#include <vector>

#include "platform/screen/NavigationController.h"

// The navigation stack of the web screen that appeared last: each web screen records its
// stack when it appears, and the route handler works on it whichever page sent the route.
// One per environment; the application delegate's main navigation controller. It also keeps
// the first screen of every web tab, which lives as long as its tab, for the process.
class RVNNavigationContext {
public:
    static RVNNavigationContext& shared();

    std::shared_ptr<platform::NavigationController> mainNavController() const { return main_.lock(); }
    void setMainNavController(const std::shared_ptr<platform::NavigationController>& navigationController) {
        main_ = navigationController;
    }

    void keepTabScreen(std::shared_ptr<platform::ViewController> firstScreen) {
        tabScreens_.push_back(std::move(firstScreen));
    }

private:
    std::weak_ptr<platform::NavigationController> main_;
    std::vector<std::shared_ptr<platform::ViewController>> tabScreens_;
};
