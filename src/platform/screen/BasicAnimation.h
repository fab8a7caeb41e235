#pragma once

#include <optional>
#include <string>

namespace platform {

// A layer animation of one value from fromValue to toValue, as the platform's basic animation
// describes it: it starts at beginTime (seconds on the main queue's clock), runs for duration,
// plays repeatCount times (auto-reversing plays forward and back within each repetition,
// which then takes twice the duration), and afterwards either ends (the layer shows its model
// value again) or, with fillForwards and not removedOnCompletion, holds its end value.
struct BasicAnimation {
    std::string keyPath;
    double fromValue = 0;
    double toValue = 0;
    double duration = 0;
    double beginTime = 0;
    double repeatCount = 1;
    bool autoreverses = false;
    bool fillForwards = false;
    bool removedOnCompletion = true;

    // The value the layer shows at the time; none before it begins and after it ended.
    std::optional<double> valueAt(double time) const;
    double endTime() const;
};

}  // namespace platform
