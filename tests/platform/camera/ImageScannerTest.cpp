#include <gtest/gtest.h>

#include "platform/camera/ImageScanner.h"
#include "support/BarcodePictures.h"
#include "support/TestPictureSet.h"

namespace {

using platform::ImageScanner;

// The scanner as the scanner screen configures it.
void configureForParcelLabels(ImageScanner& scanner) {
    ASSERT_TRUE(scanner.setConfig(ImageScanner::allSymbologies, ImageScanner::configEnable, 0));
    ASSERT_TRUE(scanner.setConfig(ImageScanner::code128, ImageScanner::configEnable, 1));
    ASSERT_TRUE(scanner.setConfig(ImageScanner::code39, ImageScanner::configEnable, 1));
}

class ParcelLabelPictures : public ::testing::TestWithParam<TestPictureSet::Picture> {};

// What a camera gives (turned, small, blurred, noisy, dim): the last symbol of the set is the
// text the screen reports; other symbologies give nothing.
TEST_P(ParcelLabelPictures, lastSymbolIsTheReportedCode) {
    ImageScanner scanner;
    configureForParcelLabels(scanner);
    const auto symbols = scanner.scan(GetParam().image);
    if (!GetParam().reported) {
        EXPECT_TRUE(symbols.empty()) << symbols.front().data;
        return;
    }
    ASSERT_FALSE(symbols.empty());
    EXPECT_EQ(symbols.back().data, *GetParam().reported);
    for (const auto& symbol : symbols) EXPECT_TRUE(symbol.type == 128 || symbol.type == 39) << symbol.type;
}

INSTANTIATE_TEST_SUITE_P(Camera, ParcelLabelPictures, ::testing::ValuesIn(TestPictureSet::pictures()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

TEST(ImageScanner, twoCodesInOneFrameAreBothInTheSet) {
    ImageScanner scanner;
    configureForParcelLabels(scanner);
    using namespace BarcodePictures;
    const auto symbols = scanner.scan(frameWithTwo(barcode(Symbology::code128, TestPictureSet::code128Text, 3),
                                                   barcode(Symbology::code39, TestPictureSet::code39Text, 2)));
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_NE(symbols.front().data, symbols.back().data);
}

// The configuration is what keeps EAN-13 and QR out: zbar's defaults read them.
TEST(ImageScanner, defaultsReadEanAndQrThatTheParcelConfigurationRefuses) {
    using namespace BarcodePictures;
    const auto ean = frameWith(barcode(Symbology::ean13, TestPictureSet::ean13Text, 3));
    const auto qr = frameWith(barcode(Symbology::qr, "parcel", 8));
    ImageScanner defaults;
    ASSERT_EQ(defaults.scan(ean).size(), 1u);
    EXPECT_EQ(defaults.scan(ean).front().type, 13);
    ASSERT_EQ(defaults.scan(qr).size(), 1u);
    EXPECT_EQ(defaults.scan(qr).front().data, "parcel");
}

// Switching all off after the two codes were switched on leaves nothing: the order matters.
TEST(ImageScanner, allOffLastSwitchesTheCodesOffAgain) {
    ImageScanner scanner;
    scanner.setConfig(ImageScanner::code128, ImageScanner::configEnable, 1);
    scanner.setConfig(ImageScanner::allSymbologies, ImageScanner::configEnable, 0);
    using namespace BarcodePictures;
    EXPECT_TRUE(scanner.scan(frameWith(barcode(Symbology::code128, TestPictureSet::code128Text, 3))).empty());
}

TEST(ImageScanner, emptyOrShortImageGivesNothing) {
    ImageScanner scanner;
    EXPECT_TRUE(scanner.scan({}).empty());
    platform::GreyImage shortImage{100, 100, std::vector<std::uint8_t>(10, 0)};
    EXPECT_TRUE(scanner.scan(shortImage).empty());
}

}  // namespace
