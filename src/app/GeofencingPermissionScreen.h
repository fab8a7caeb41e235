#pragma once

#include <functional>

namespace platform {
class ViewController;
}  // namespace platform

// The screen that asks the user to allow location-based reminders, as its presenter sees it:
// the screen itself (inside its navigation stack) and its two answer hooks.
class GeofencingPermissionScreen {
public:
    using Closure = std::function<void()>;

    virtual ~GeofencingPermissionScreen() = default;
    virtual platform::ViewController& permissionViewController() = 0;
    virtual void setDidAllowClosure(Closure closure) = 0;
    virtual void setDidNotAllowClosure(Closure closure) = 0;
};
