/*
 * Produces frames with a self-renewing task on the main queue: each delivery schedules the next
 * one and then calls the handler. Starting or gaining authorization begins the chain; stopping,
 * losing authorization or destruction cancels the pending task, whose id is kept in timer_, with 0
 * for none.
 */
#include "platform/camera/StillImageCamera.h"

namespace platform {

namespace {
constexpr std::uint8_t sceneGrey = 180;
}

StillImageCamera::StillImageCamera(MainQueue& queue)
    : queue_(queue),
      scene_(std::make_shared<const GreyImage>(GreyImage::filled(sceneWidth, sceneHeight, sceneGrey))) {}

StillImageCamera::~StillImageCamera() { cancelFrame(); }

void StillImageCamera::authorizationChanged() {
    cancelFrame();
    if (running_ && access_.status() == CameraAuthorization::authorized) scheduleFrame(0);
}

void StillImageCamera::start(FrameHandler handler) {
    handler_ = std::move(handler);
    const bool wasRunning = running_;
    running_ = true;
    // While running, another start only swaps the handler and leaves the frame timing alone.
    if (wasRunning) return;
    access_.askIfUndetermined();
    if (access_.status() == CameraAuthorization::authorized) scheduleFrame(0);
}

void StillImageCamera::stop() {
    running_ = false;
    handler_ = nullptr;
    cancelFrame();
}

void StillImageCamera::showStillImage(std::shared_ptr<const GreyImage> image) { image_ = std::move(image); }

void StillImageCamera::scheduleFrame(double delay) {
    timer_ = queue_.postAfter(delay, [this] {
        timer_ = 0;
        deliverFrame();
    });
}

void StillImageCamera::deliverFrame() {
    if (!running_ || access_.status() != CameraAuthorization::authorized) return;
    // Scheduled before the handler runs, so that a stop() from inside the handler finds this task
    // and cancels it.
    scheduleFrame(frameInterval);
    ++delivered_;
    // The handler may stop the camera or replace itself: it runs on a copy.
    FrameHandler handler = handler_;
    if (handler) handler(image_ ? image_ : scene_);
}

void StillImageCamera::cancelFrame() {
    if (timer_ != 0) queue_.cancel(timer_);
    timer_ = 0;
}

}  // namespace platform
