#pragma once

#include <functional>
#include <memory>

#include "platform/camera/GreyImage.h"

namespace platform {

enum class CameraAuthorization { notDetermined, denied, authorized };

// A camera: whether the user lets the application use it, its frames while it runs, and its
// torch. Frames arrive on the main queue as 8-bit grey images. Starting a camera whose
// authorization is not determined asks the user first (the frames follow a yes); a denied
// camera runs without frames. Main thread only.
class CameraSource {
public:
    using FrameHandler = std::function<void(std::shared_ptr<const GreyImage> frame)>;

    virtual ~CameraSource() = default;

    virtual CameraAuthorization authorizationStatus() const = 0;
    // What the user answered, or what the system settings say: frames start or stop with it.
    virtual void setAuthorizationStatus(CameraAuthorization status) = 0;
    // Whether a start is waiting for the user's answer.
    virtual bool isAskingForAccess() const = 0;

    // One handler at a time: a second start replaces the first one's.
    virtual void start(FrameHandler handler) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // 0 off, 1 on; a camera without a torch takes the mode and lights nothing.
    virtual bool hasTorch() const = 0;
    virtual void setTorchMode(int mode) = 0;
    virtual int torchMode() const = 0;

    // What the camera sees from now on: this picture (held still), or, with none, a scene
    // without a code. Back ends with a real camera fall back to it when none is given.
    virtual void showStillImage(std::shared_ptr<const GreyImage> image) = 0;
};

}  // namespace platform
