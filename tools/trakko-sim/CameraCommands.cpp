// The camera as a script sets it: what it sees, from image files.
#include <variant>

#include "Arguments.h"
#include "CameraScript.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/GreyImageFile.h"

namespace sim {
namespace {

// Reads and checks the picture before touching the camera, so when a file cannot be read the
// previous picture and its name both stay. The word "none" is tested first and therefore never
// taken as a file name.
void camera(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    const std::string& file = arguments.word(0);
    auto& source = platform::Cameras::current().camera();
    if (file == "none") {
        source.showStillImage(nullptr);
        CameraScript::current().imageName.reset();
        return;
    }
    auto image = platform::readGreyImageFile(file);
    // The variant holds either the image or a text with the reason for the failure.
    if (const auto* reason = std::get_if<std::string>(&image)) arguments.fail(*reason);
    source.showStillImage(std::make_shared<const platform::GreyImage>(std::move(std::get<platform::GreyImage>(image))));
    // Kept in step with the camera's picture: set here, cleared by "none".
    CameraScript::current().imageName = file;
}

}  // namespace

std::vector<CommandSpec> cameraCommands() {
    return {
        {"camera", "camera <image file>|none", false, camera,
         "the camera sees the PNG, JPEG or PGM picture until the next camera command; none: a scene without a code"},
    };
}

}  // namespace sim
