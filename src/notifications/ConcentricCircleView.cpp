/*
 * Keeps the view round by setting its corner radius to half its width, and pulses it with one
 * repeating scale animation that starts at the environment clock's current time.
 */
#include "notifications/ConcentricCircleView.h"

#include "platform/Environment.h"

namespace {

constexpr double pulseScale = 1.2;
constexpr double pulseDuration = 2.2;
constexpr double pulseRepeatCount = 9999;

}  // namespace

void ConcentricCircleView::layoutSubviews() { setCornerRadius(frame().width() / 2); }

void ConcentricCircleView::startAnimating() {
    platform::BasicAnimation pulse;
    pulse.keyPath = keyPath;
    pulse.fromValue = 1;
    pulse.toValue = pulseScale;
    pulse.duration = pulseDuration;
    pulse.beginTime = platform::Environment::current().clock().now();
    pulse.repeatCount = pulseRepeatCount;
    // Running back from 1.2 to 1 avoids a visible jump between repeats.
    pulse.autoreverses = true;
    addAnimation(pulse, animationKey);
}
