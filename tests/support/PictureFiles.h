#pragma once

#include <filesystem>

#include "platform/camera/GreyImage.h"

// Test pictures written as files, the way a camera application or an image tool saves them:
// 8-bit grey PNG, a JPEG of the given quality, binary PGM. Failures throw.
namespace PictureFiles {

void writePng(const std::filesystem::path& file, const platform::GreyImage& image);
void writeJpeg(const std::filesystem::path& file, const platform::GreyImage& image, int quality = 90);
void writePgm(const std::filesystem::path& file, const platform::GreyImage& image);

}  // namespace PictureFiles
