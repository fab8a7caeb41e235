#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "platform/camera/GreyImage.h"

namespace platform {

// Reads a PNG, JPEG or PGM file (told apart by their first bytes, not the name) as an 8-bit
// grey image; colour is reduced to its luminance, alpha is composed over white, deeper samples
// are scaled to 8 bits. Anything else, or a damaged file, gives a one-line reason.
GreyImageResult readGreyImageFile(const std::filesystem::path& file);

// The same for bytes already in memory.
GreyImageResult decodeGreyImage(const std::string& bytes);

}  // namespace platform
