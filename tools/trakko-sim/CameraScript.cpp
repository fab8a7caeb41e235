/*
 * Joins the camera's authorization, running state and torch mode with the stored image name into
 * one JSON object. The name lives in an instance shared through the current Environment, so
 * callers under the same environment see one value.
 */
#include "CameraScript.h"

#include "platform/Environment.h"
#include "platform/camera/Cameras.h"

namespace sim {
namespace {

const char* authorizationName(platform::CameraAuthorization status) {
    switch (status) {
    case platform::CameraAuthorization::authorized: return "authorized";
    case platform::CameraAuthorization::denied: return "denied";
    // Statuses other than the two above read as notDetermined.
    default: return "notDetermined";
    }
}

}  // namespace

CameraScript& CameraScript::current() {
    return platform::Environment::current().shared<CameraScript>([] { return std::make_unique<CameraScript>(); });
}

nlohmann::json CameraScript::describe() {
    auto& camera = platform::Cameras::current().camera();
    const auto& image = current().imageName;
    return {{"authorization", authorizationName(camera.authorizationStatus())},
            {"running", camera.isRunning()},
            {"torch", camera.torchMode()},
            {"image", image ? nlohmann::json(*image) : nlohmann::json(nullptr)}};
}

}  // namespace sim
