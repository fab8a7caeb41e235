#include "support/TestPictureSet.h"

#include <ostream>

#include "support/BarcodePictures.h"
#include "support/PictureFiles.h"

namespace TestPictureSet {

using namespace BarcodePictures;

std::vector<Picture> pictures() {
    const auto code128 = barcode(Symbology::code128, code128Text, 3);
    const auto code39 = barcode(Symbology::code39, code39Text, 2);
    const std::string text128 = code128Text;
    return {
        {"code128", frameWith(code128), text128},
        {"code39", frameWith(code39), std::string(code39Text)},
        {"ean13", frameWith(barcode(Symbology::ean13, ean13Text, 3)), std::nullopt},
        {"qr", frameWith(barcode(Symbology::qr, code128Text, 8)), std::nullopt},
        // zbar lists the lower code first: the upper one is the last of the set.
        {"two-codes", frameWithTwo(code128, code39), text128},
        {"code128-rotated", frameWith(rotated(frameWith(code128), 12)), text128},
        {"code128-small", frameWith(scaledDown(barcode(Symbology::code128, code128Text, 4), 2)), text128},
        // What zbar can and cannot take: a slight blur and some sensor noise are read; out of
        // focus (a blur wider than a module) and heavy grain are not.
        {"code128-blurred", blurred(frameWith(code128), 1), text128},
        {"code128-out-of-focus", blurred(frameWith(code128), 2), std::nullopt},
        {"code128-noisy", noisy(frameWith(code128), 20), text128},
        {"code128-grainy", noisy(frameWith(code128), 40), std::nullopt},
        {"code128-dim", lowContrast(frameWith(code128), 90, 150), text128},
    };
}

void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.name; }

void writeAll(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    for (const Picture& picture : pictures()) {
        PictureFiles::writePng(directory / (picture.name + ".png"), picture.image);
        if (picture.name == "code128") {
            PictureFiles::writeJpeg(directory / "code128.jpg", picture.image);
            PictureFiles::writePgm(directory / "code128.pgm", picture.image);
        }
    }
}

}  // namespace TestPictureSet
