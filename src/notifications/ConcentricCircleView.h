#pragma once

#include "platform/screen/AnimatedLayerView.h"

// Pulsing circles around the pickup point: always round, and pulsing between 100 % and
// 120 % once started.
class ConcentricCircleView final : public platform::AnimatedLayerView {
public:
    static constexpr const char* animationKey = "scale";
    static constexpr const char* keyPath = "transform.scale";

    using AnimatedLayerView::AnimatedLayerView;
    std::string className() const override { return "ConcentricCircleView"; }

    void layoutSubviews() override;
    void startAnimating();
};
