#pragma once

#include "platform/screen/View.h"

namespace platform {

// A view laid over a screen's content that offers choices, such as suggestions under a search
// field; while it shows, its table takes the user's row taps instead of the content's.
class OverlayView : public View {
public:
    using View::View;
    std::string className() const override { return "OverlayView"; }
};

}  // namespace platform
