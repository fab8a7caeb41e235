/*
 * Writes pictures in several formats, reads them back as grey images and compares the pixels, then
 * feeds in damaged data. Reading gives either an image or a text with the reason, so each test
 * first checks which of the two it got. One parameterized suite covers the round trip through PNG,
 * JPEG and PGM, another the damaged inputs. Files are written to a temporary directory that each
 * test makes for itself, while the PGM sample tests decode from memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <png.h>

#include "platform/camera/GreyImageFile.h"
#include "support/BarcodePictures.h"
#include "support/PictureFiles.h"
#include "support/TempDir.h"

namespace {

using platform::GreyImage;

GreyImage testPicture() {
    return BarcodePictures::frameWith(BarcodePictures::barcode(BarcodePictures::Symbology::code39, "TRAKKO", 2));
}

// Mean of the absolute differences: pixels 10, 20 against 12, 20 give 2 / 2 = 1. The subtraction
// is done in int, so it can't wrap around. Both images must have the same number of pixels, which
// the caller checks by width and height, and it must not be zero.
double meanDifference(const GreyImage& a, const GreyImage& b) {
    double sum = 0;
    for (std::size_t index = 0; index < a.pixels.size(); ++index) sum += std::abs(a.pixels[index] - b.pixels[index]);
    return sum / static_cast<double>(a.pixels.size());
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // anyone reads them.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The stream buffer iterator takes each byte as it is; formatted reading would skip white
    // space.
    return {std::istreambuf_iterator<char>(in), {}};
}

struct FormatCase {
    const char* extension;
    void (*write)(const std::filesystem::path&, const GreyImage&);
    // Zero for PNG and PGM, which keep each pixel; JPEG is lossy and may differ by 3 on average.
    double tolerance;  // mean difference per pixel
};

// Gives the table a function with exactly the two parameters that FormatCase::write has.
void writeJpeg(const std::filesystem::path& file, const GreyImage& image) { PictureFiles::writeJpeg(file, image); }

class GreyImageFileFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GreyImageFileFormats, fileReadsBackAsTheGreyImageWritten) {
    testing_support::TempDir dir;
    const auto file = dir.path() / (std::string("picture.") + GetParam().extension);
    const GreyImage written = testPicture();
    GetParam().write(file, written);
    const auto result = platform::readGreyImageFile(file);
    // The text is fetched only when the assertion fails, and then the variant does hold the
    // message.
    ASSERT_TRUE(std::holds_alternative<GreyImage>(result)) << std::get<std::string>(result);
    const auto& read = std::get<GreyImage>(result);
    ASSERT_EQ(read.width, written.width);
    ASSERT_EQ(read.height, written.height);
    EXPECT_LE(meanDifference(read, written), GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, GreyImageFileFormats,
                         ::testing::Values(FormatCase{"png", PictureFiles::writePng, 0},
                                           FormatCase{"jpg", writeJpeg, 3},
                                           FormatCase{"pgm", PictureFiles::writePgm, 0}),
                         [](const auto& info) { return std::string(info.param.extension); });

TEST(GreyImageFile, formatIsToldByItsFirstBytesNotTheName) {
    testing_support::TempDir dir;
    PictureFiles::writePng(dir.path() / "really.png", testPicture());
    // The content stays PNG under a name that says JPEG, so going by the extension would pick the
    // wrong decoder.
    std::filesystem::rename(dir.path() / "really.png", dir.path() / "named.jpg");
    EXPECT_TRUE(std::holds_alternative<GreyImage>(platform::readGreyImageFile(dir.path() / "named.jpg")));
}

TEST(GreyImageFile, colourWithAlphaIsLuminanceOverWhite) {
    testing_support::TempDir dir;
    // Two pixels: opaque pure red, and fully transparent black.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 0, 0, 0};
    // The struct has to start zeroed and carry the version, or libpng refuses to work with it.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = PNG_FORMAT_RGBA;
    // The first 0 asks for no conversion to 8 bits, the second for rows without padding: 2 pixels
    // of 4 bytes are the 8 bytes given.
    ASSERT_TRUE(png_image_write_to_file(&png, (dir.path() / "colour.png").c_str(), 0, rgba, 0, nullptr));
    const auto result = platform::readGreyImageFile(dir.path() / "colour.png");
    ASSERT_TRUE(std::holds_alternative<GreyImage>(result));
    const auto& grey = std::get<GreyImage>(result);
    // Red's luminance is 0.2126 in linear light: about 127 once encoded as sRGB again.
    EXPECT_NEAR(grey.at(0, 0), 127, 4);
    EXPECT_EQ(grey.at(1, 0), 255);       // transparent shows the white behind
}

TEST(GreyImageFile, pgmTextSamplesAndDeepSamplesAreScaledToEightBits) {
    const auto text = platform::decodeGreyImage("P2\n# comment\n3 1\n10\n0 5 10\n");
    ASSERT_TRUE(std::holds_alternative<GreyImage>(text));
    // Samples are scaled by 255 / 10: the middle one is 5 * 255 / 10 = 127.5 and rounds up to 128.
    EXPECT_EQ(std::get<GreyImage>(text).pixels, (std::vector<std::uint8_t>{0, 128, 255}));
    // A maximum above 255 means two bytes per sample. The length is given because the data holds
    // zero bytes: 13 for the header and 4 for two samples make 17.
    const auto deep = platform::decodeGreyImage(std::string("P5 2 1 65535\n\xff\xff\x00\x00", 17));
    ASSERT_TRUE(std::holds_alternative<GreyImage>(deep));
    EXPECT_EQ(std::get<GreyImage>(deep).pixels, (std::vector<std::uint8_t>{255, 0}));
}

// A named way to make unusable bytes. The function gets the test's directory, so it can write a
// whole file there first and cut it down.
struct DamagedCase {
    const char* name;
    std::string (*bytes)(const std::filesystem::path& dir);
};

// Keeps the leading share of the bytes, rounded down: half of 1001 bytes is 500.
std::string cut(const std::string& bytes, double share) { return bytes.substr(0, static_cast<std::size_t>(bytes.size() * share)); }

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFiles, giveAReasonInsteadOfAnImage) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "damaged";
    writeBytes(file, GetParam().bytes(dir.path()));
    const auto result = platform::readGreyImageFile(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_FALSE(std::get<std::string>(result).empty());
}

// The PGM cases break one thing each. truncatedPgm promises 4 * 4 = 16 samples and holds 2.
// hugePgmHeader promises 10 to the 10 samples and holds none, so the size must be checked before
// memory is taken for it. pgmZeroMaximum would divide by zero when its samples are scaled.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedFiles,
    ::testing::Values(
        DamagedCase{"empty", [](const std::filesystem::path&) { return std::string(); }},
        DamagedCase{"text", [](const std::filesystem::path&) { return std::string("hello, camera"); }},
        DamagedCase{"truncatedPng",
                    [](const std::filesystem::path& dir) {
                        PictureFiles::writePng(dir / "whole.png", testPicture());
                        return cut(readBytes(dir / "whole.png"), 0.5);
                    }},
        DamagedCase{"truncatedJpeg",
                    [](const std::filesystem::path& dir) {
                        PictureFiles::writeJpeg(dir / "whole.jpg", testPicture());
                        // Cut inside the header: libjpeg pads a cut in the image data itself.
                        return readBytes(dir / "whole.jpg").substr(0, 120);
                    }},
        DamagedCase{"truncatedPgm", [](const std::filesystem::path&) { return std::string("P5\n4 4\n255\n\x01\x02", 13); }},
        DamagedCase{"hugePgmHeader", [](const std::filesystem::path&) { return std::string("P5\n100000 100000\n255\n"); }},
        DamagedCase{"pgmZeroMaximum", [](const std::filesystem::path&) { return std::string("P5\n1 1\n0\n\x01", 10); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GreyImageFile, missingFileNamesIt) {
    // The path doesn't exist, so the reason must come from opening the file, and it has to name
    // the path.
    const auto result = platform::readGreyImageFile("/nonexistent/label.png");
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_NE(std::get<std::string>(result).find("/nonexistent/label.png"), std::string::npos);
}

}  // namespace
