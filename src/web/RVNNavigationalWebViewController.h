#pragma once

#include <string>
#include <vector>

#include "platform/screen/BarButtonItem.h"

// The role of a screen that hosts a page and follows its route: the route handler finds its
// target among the screens of the stack that adopt it. The operations are optional: a screen
// overrides those it offers, the others do nothing.
class RVNNavigationalWebViewController {
public:
    virtual ~RVNNavigationalWebViewController() = default;

    // Stops the global activity indicator.
    virtual void rvn_stopSpinnerAnimation() {}
    // Takes the addresses that the screen must open natively instead of loading.
    virtual void setInterceptURLs(std::vector<std::string> interceptURLs) { (void)interceptURLs; }
    // The actions of the bar buttons that the route handler makes.
    virtual void performButtonAction(platform::BarButtonItem& sender) { (void)sender; }
    virtual void cancelButtonAction(platform::BarButtonItem& sender) { (void)sender; }
    // True for the profile screen, whose stack has one native screen below the page levels.
    virtual bool isProfileScreen() const { return false; }
};
