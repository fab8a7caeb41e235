#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include <gst/gst.h>

#include "platform/MainQueue.h"
#include "platform/camera/CameraBase.h"

namespace platform::gtk {

// The camera through GStreamer: the machine's camera (PipeWire's camera source, else v4l2src
// when a video device is there) or a still picture fed through appsrc and held by
// imagefreeze at 30 frames a second; either way converted to GRAY8 and taken from an appsink
// on GStreamer's streaming thread, then handed to the main queue one frame at a time (a frame
// that arrives while the last one waits replaces it). A camera that fails falls back to the
// still scene. Desktop cameras have no torch: the mode is kept and lights nothing.
class GStreamerCamera final : public CameraBase {
public:
    explicit GStreamerCamera(MainQueue& queue);
    ~GStreamerCamera() override;
    GStreamerCamera(const GStreamerCamera&) = delete;
    GStreamerCamera& operator=(const GStreamerCamera&) = delete;

    void start(FrameHandler handler) override;
    void stop() override;
    bool hasTorch() const override { return false; }
    void showStillImage(std::shared_ptr<const GreyImage> image) override;

    // Whether this machine has a camera GStreamer can open.
    static bool machineHasCamera();
    // The pipeline's description now ("still" or the camera source's element name); empty
    // while stopped.
    const std::string& sourceName() const { return sourceName_; }

private:
    struct Delivery;

    void authorizationChanged() override;
    void startPipeline();
    void startPipeline(const GreyImage* still);
    void stopPipeline();
    bool buildCameraPipeline();
    bool buildStillPipeline(const GreyImage& image);
    bool connectSink(GstElement* pipeline);
    static GstFlowReturn sampleArrived(GstElement* sink, gpointer delivery);
    static gboolean busMessage(GstBus* bus, GstMessage* message, gpointer self);

    MainQueue& queue_;
    std::shared_ptr<const GreyImage> still_;
    std::shared_ptr<const GreyImage> scene_;
    FrameHandler handler_;
    GstElement* pipeline_ = nullptr;
    guint busWatch_ = 0;
    std::string sourceName_;
    std::shared_ptr<Delivery> delivery_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform::gtk
