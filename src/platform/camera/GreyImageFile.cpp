/*
 * Loads a whole file into memory, picks a decoder by the leading bytes and returns its image or
 * its reason for failing.
 */
#include "platform/camera/GreyImageFile.h"

#include <fstream>
#include <sstream>

#include "platform/camera/ImageDecoders.h"

namespace platform {

GreyImageResult decodeGreyImage(const std::string& bytes) {
    if (ImageDecoders::looksLikePng(bytes)) return ImageDecoders::decodePng(bytes);
    if (ImageDecoders::looksLikeJpeg(bytes)) return ImageDecoders::decodeJpeg(bytes);
    if (ImageDecoders::looksLikePgm(bytes)) return ImageDecoders::decodePgm(bytes);
    // Reached when none of the three signature tests matches, whatever the file is called.
    return std::string("not a PNG, JPEG or PGM image");
}

GreyImageResult readGreyImageFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open " + file.string();
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in.good() && !in.eof()) return "cannot read " + file.string();
    auto result = decodeGreyImage(bytes.str());
    // Puts the path before the decoder's reason, as in "a.pgm: damaged PGM header"; an image
    // passes through unchanged.
    if (auto* reason = std::get_if<std::string>(&result)) *reason = file.string() + ": " + *reason;
    return result;
}

}  // namespace platform
