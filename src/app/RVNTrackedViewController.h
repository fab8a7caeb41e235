#pragma once

#include <string>

#include "platform/screen/ViewController.h"

// A screen that reports a screen view with its analytics screen name each time it appears
// (nothing while it has no name).
class RVNTrackedViewController : public platform::ViewController {
public:
    std::string className() const override { return "RVNTrackedViewController"; }

    const std::string& screenName() const { return screenName_; }
    void setScreenName(std::string name) { screenName_ = std::move(name); }
    // The screen name is the key's text in the analytics table.
    void rvn_setAnalyticsScreenNameWithKey(const std::string& key);

    void viewDidAppear(bool animated) override;

private:
    std::string screenName_;
};
