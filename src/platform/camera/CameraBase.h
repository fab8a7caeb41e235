#pragma once

#include "platform/camera/CameraAccess.h"
#include "platform/camera/CameraSource.h"

namespace platform {

// What every camera back end keeps alike: the user's permission, whether it runs, and the
// torch mode. A back end starts and stops its frames and hears changes of the permission.
class CameraBase : public CameraSource {
public:
    CameraAuthorization authorizationStatus() const final { return access_.status(); }
    void setAuthorizationStatus(CameraAuthorization status) final { access_.set(status); }
    bool isAskingForAccess() const final { return access_.isAsking(); }
    bool isRunning() const final { return running_; }
    void setTorchMode(int mode) final { torchMode_ = mode; }
    int torchMode() const final { return torchMode_; }

protected:
    CameraBase() : access_([this] { authorizationChanged(); }) {}

    // Runs after every change of the permission.
    virtual void authorizationChanged() = 0;

    CameraAccess access_;
    bool running_ = false;
    int torchMode_ = 0;
};

}  // namespace platform
