/*
 * Looks up layer animations by key and works out what a key path shows at the environment clock's
 * current time.
 */
#include "platform/screen/AnimatedLayerView.h"

#include "platform/Environment.h"

namespace platform {

const BasicAnimation* AnimatedLayerView::animationForKey(const std::string& key) const {
    auto found = animations_.find(key);
    return found == animations_.end() ? nullptr : &found->second;
}

std::optional<double> AnimatedLayerView::presentationValue(const std::string& keyPath) const {
    const double now = Environment::current().clock().now();
    std::optional<double> value;
    double newestBegin = 0;
    for (const auto& [key, animation] : animations_) {
        if (animation.keyPath != keyPath) continue;
        auto shown = animation.valueAt(now);
        // An animation showing nothing now is passed over, so an older one still decides; with
        // equal begin times the later key in map order wins.
        if (shown && (!value || animation.beginTime >= newestBegin)) {
            value = shown;
            newestBegin = animation.beginTime;
        }
    }
    return value;
}

}  // namespace platform
