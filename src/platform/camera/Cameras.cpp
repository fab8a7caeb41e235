/*
 * Holds the current camera and its one user. A reader takes its own shared pointer when it starts,
 * so install() does not change the camera of a reader already running.
 */
#include "platform/camera/Cameras.h"

#include "platform/Environment.h"
#include "platform/camera/StillImageCamera.h"

namespace platform {

Cameras::Cameras() { install(nullptr, false); }

Cameras::~Cameras() = default;

Cameras& Cameras::current() {
    return Environment::current().shared<Cameras>([] { return std::make_unique<Cameras>(); });
}

void Cameras::install(std::shared_ptr<CameraSource> camera, bool decodeInBackground) {
    if (camera) {
        camera_ = std::move(camera);
        headless_ = nullptr;
        background_ = decodeInBackground;
        return;
    }
    auto headless = std::make_shared<StillImageCamera>(Environment::current().mainQueue());
    // A non-owning view of the object camera_ is about to own; installing another camera must
    // clear it, as above.
    headless_ = headless.get();
    camera_ = std::move(headless);
    background_ = false;
}

bool Cameras::release(const void* user) {
    // A replaced reader fails this test and leaves the newer user's claim in place.
    if (user_ != user) return false;
    user_ = nullptr;
    return true;
}

}  // namespace platform
