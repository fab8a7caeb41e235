#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera/GreyImage.h"

// The scanner's named test pictures, 1280 × 720 camera frames, and what the scanner must
// report for each (none: nothing). The console scripts and the window's tests use them as
// files (make-test-pictures writes them at build time, in each of the formats).
namespace TestPictureSet {

inline constexpr const char* code128Text = "70712345678901234";
inline constexpr const char* code39Text = "RN123456785NO";
inline constexpr const char* ean13Text = "5901234123457";

struct Picture {
    std::string name;  // file name without extension
    platform::GreyImage image;
    std::optional<std::string> reported;
};

std::vector<Picture> pictures();
// For test names and messages: the picture's name.
void PrintTo(const Picture& picture, std::ostream* out);
// Writes every picture as <name>.png, and the plain Code 128 label also as .jpg and .pgm.
void writeAll(const std::filesystem::path& directory);

}  // namespace TestPictureSet
