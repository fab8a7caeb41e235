/*
 * Builds the one-time shrink animation of the circle and adds it to the layer.
 */
#include "notifications/ResizingCircleView.h"

#include "platform/Environment.h"

namespace {

constexpr double shrunkScale = 0.8;
constexpr double shrinkDuration = 0.4;
constexpr double shrinkDelay = 2.4;

}  // namespace

void ResizingCircleView::startAnimation() {
    platform::BasicAnimation shrink;
    shrink.keyPath = keyPath;
    shrink.fromValue = 1;
    shrink.toValue = shrunkScale;
    shrink.duration = shrinkDuration;
    shrink.beginTime = platform::Environment::current().clock().now() + shrinkDelay;
    // Both this and the next setting are needed: together they hold the final scale, which would
    // otherwise jump back to 1.
    shrink.fillForwards = true;
    shrink.removedOnCompletion = false;
    addAnimation(shrink, animationKey);
}
