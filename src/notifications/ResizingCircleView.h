#pragma once

#include "platform/screen/AnimatedLayerView.h"

// The circle of the reminder radius: shrinks once to 80 %, 2.4 s after it starts, and stays so.
class ResizingCircleView final : public platform::AnimatedLayerView {
public:
    static constexpr const char* animationKey = "scale";
    static constexpr const char* keyPath = "transform.scale";

    using AnimatedLayerView::AnimatedLayerView;
    std::string className() const override { return "ResizingCircleView"; }

    void startAnimation();
};
