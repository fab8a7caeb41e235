#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// What the script last showed the camera, for the dump's "camera".
struct CameraScript {
    std::optional<std::string> imageName;

    static CameraScript& current();
    // {"authorization", "running", "torch", "image"}.
    static nlohmann::json describe();
};

}  // namespace sim
