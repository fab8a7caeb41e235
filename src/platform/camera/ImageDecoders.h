#pragma once

#include <string>
#include <string_view>

#include "platform/camera/GreyImage.h"

// The decoders behind decodeGreyImage, one per format; each takes the whole file.
namespace platform::ImageDecoders {

bool looksLikePng(std::string_view bytes);
bool looksLikeJpeg(std::string_view bytes);
bool looksLikePgm(std::string_view bytes);

GreyImageResult decodePng(const std::string& bytes);
GreyImageResult decodeJpeg(const std::string& bytes);
GreyImageResult decodePgm(std::string_view bytes);

// Refuses images too large for a camera frame (a hostile header must not allocate gigabytes).
bool sizeIsAcceptable(long long width, long long height);

}  // namespace platform::ImageDecoders
