#pragma once

#include <memory>

#include "platform/camera/CameraSource.h"

namespace platform {

class StillImageCamera;

// The device's camera in one Environment, and how its frames are decoded: the headless
// camera (frames from still images, decoded on the main thread as they arrive, so that a
// run is deterministic) until a front end installs a real one, whose frames are decoded on a
// worker thread.
class Cameras {
public:
    Cameras();
    ~Cameras();
    Cameras(const Cameras&) = delete;
    Cameras& operator=(const Cameras&) = delete;

    // The record of the current Environment, created on first use.
    static Cameras& current();

    CameraSource& camera() { return *camera_; }
    const std::shared_ptr<CameraSource>& sharedCamera() const { return camera_; }
    // The headless camera; none once another is installed.
    StillImageCamera* headlessCamera() const { return headless_; }
    bool decodesInBackground() const { return background_; }

    // Used by the reader views started afterwards; none restores the headless camera.
    void install(std::shared_ptr<CameraSource> camera, bool decodeInBackground);

    // The camera has one user at a time: the newest reader to start. release is true when the
    // caller was that user (and then it stops the camera); a replaced reader leaves it running.
    void claim(const void* user) { user_ = user; }
    bool release(const void* user);

private:
    std::shared_ptr<CameraSource> camera_;
    StillImageCamera* headless_ = nullptr;
    bool background_ = false;
    const void* user_ = nullptr;
};

}  // namespace platform
