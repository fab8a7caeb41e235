/*
 * Computes an animation's end and its value at a given time from the stored timings alone.
 */
#include "platform/screen/BasicAnimation.h"

#include <cmath>

namespace platform {

double BasicAnimation::endTime() const {
    const double cycle = duration * (autoreverses ? 2 : 1);
    // A repeatCount of zero or less counts as one.
    return beginTime + cycle * (repeatCount > 0 ? repeatCount : 1);
}

std::optional<double> BasicAnimation::valueAt(double time) const {
    if (time < beginTime) return std::nullopt;
    const double end = endTime();
    if (time >= end || duration <= 0) {
        if (fillForwards && !removedOnCompletion) return autoreverses ? fromValue : toValue;
        return std::nullopt;
    }
    const double cycle = duration * (autoreverses ? 2 : 1);
    double phase = std::fmod(time - beginTime, cycle) / duration;
    // Folds the way back: with duration 2 and autoreverses, 3 seconds in gives phase 1.5, which
    // becomes 0.5.
    if (phase > 1) phase = 2 - phase;
    return fromValue + (toValue - fromValue) * phase;
}

}  // namespace platform
