#pragma once

#include <string>

#include "platform/screen/ViewController.h"

// An empty screen titled with its tab's title, for a tab whose own screen is not built yet.
class RVNPlaceholderViewController : public platform::ViewController {
public:
    explicit RVNPlaceholderViewController(std::string title);
    std::string className() const override { return "RVNPlaceholderViewController"; }
};
