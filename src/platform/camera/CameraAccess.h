#pragma once

#include <functional>

#include "platform/NotificationCenter.h"
#include "platform/camera/CameraSource.h"

namespace platform {

// The camera's permission, kept by the PermissionCenter as the kind "camera" with the states
// "notDetermined" (the first), "authorized" and "denied": what a camera asks before its first
// frames, and the one place a change of the answer is heard. Main thread only.
class CameraAccess {
public:
    static constexpr const char* kind = "camera";
    static constexpr const char* prompt = "camera";

    // changed runs after every change of the camera's state (an answer, the settings).
    explicit CameraAccess(std::function<void()> changed);

    CameraAuthorization status() const;
    // As the user answers the prompt, or the settings set it.
    void set(CameraAuthorization status);
    // Shows the system prompt when the state is not determined yet (once until answered).
    void askIfUndetermined();
    bool isAsking() const;

private:
    NotificationCenter::Subscription subscription_;
};

}  // namespace platform
