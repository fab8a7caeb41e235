#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/screen/BasicAnimation.h"
#include "platform/screen/View.h"

namespace platform {

// A view whose layer carries basic animations by key (adding under a key replaces the one
// there), with what the layer shows now for a key path on the main queue's clock.
class AnimatedLayerView : public View {
public:
    using View::View;
    std::string className() const override { return "AnimatedLayerView"; }

    void addAnimation(const BasicAnimation& animation, const std::string& key) { animations_[key] = animation; }
    const BasicAnimation* animationForKey(const std::string& key) const;
    void removeAnimationForKey(const std::string& key) { animations_.erase(key); }
    // The value the newest-beginning animation on the key path shows now; none when none does.
    std::optional<double> presentationValue(const std::string& keyPath) const;

private:
    std::map<std::string, BasicAnimation> animations_;
};

}  // namespace platform
