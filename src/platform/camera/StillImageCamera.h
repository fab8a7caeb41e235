#pragma once

#include "platform/MainQueue.h"
#include "platform/camera/CameraBase.h"

namespace platform {

// The headless camera: while it runs and is authorized it delivers the still image (or a
// plain grey scene without one) as a frame every 1/30 s of the main queue's clock, the first
// one right after the start (or the answer that authorizes it). Its torch is a recorded mode.
class StillImageCamera final : public CameraBase {
public:
    static constexpr double frameInterval = 1.0 / 30.0;
    static constexpr int sceneWidth = 640;
    static constexpr int sceneHeight = 480;

    explicit StillImageCamera(MainQueue& queue);
    ~StillImageCamera() override;
    StillImageCamera(const StillImageCamera&) = delete;
    StillImageCamera& operator=(const StillImageCamera&) = delete;

    void start(FrameHandler handler) override;
    void stop() override;
    bool hasTorch() const override { return true; }
    void showStillImage(std::shared_ptr<const GreyImage> image) override;

    // Frames delivered since the camera was made.
    long long framesDelivered() const { return delivered_; }

private:
    void authorizationChanged() override;
    void scheduleFrame(double delay);
    void deliverFrame();
    void cancelFrame();

    MainQueue& queue_;
    std::shared_ptr<const GreyImage> image_;
    std::shared_ptr<const GreyImage> scene_;
    FrameHandler handler_;
    MainQueue::TaskId timer_ = 0;
    long long delivered_ = 0;
};

}  // namespace platform
