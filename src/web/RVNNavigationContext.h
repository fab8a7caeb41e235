#pragma once

#include <memory>

#include "platform/screen/NavigationController.h"

// The navigation stack of the web screen that appeared last: each web screen records its
// stack when it appears, and the route handler works on it whichever page sent the route.
// One per environment; the application delegate's main navigation controller.
class RVNNavigationContext {
public:
    static RVNNavigationContext& shared();

    std::shared_ptr<platform::NavigationController> mainNavController() const { return main_.lock(); }
    void setMainNavController(const std::shared_ptr<platform::NavigationController>& navigationController) {
        main_ = navigationController;
    }

private:
    std::weak_ptr<platform::NavigationController> main_;
};
