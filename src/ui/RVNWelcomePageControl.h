/*
 * Inherits the platform page control's constructors and behaviour, and differs only in its class
 * name.
 */
#pragma once

#include <string>

#include "platform/screen/PageControl.h"

// The welcome screens' page indicator.
class RVNWelcomePageControl : public platform::PageControl {
public:
    using platform::PageControl::PageControl;
    std::string className() const override { return "RVNWelcomePageControl"; }
};
