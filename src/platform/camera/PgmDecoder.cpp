/*
 * Decodes binary (P5) and text (P2) PGM images. A HeaderReader walks the bytes with one position,
 * giving width, height and maximum value in that order. The samples follow from that position,
 * either as raw bytes or as further numbers from the same reader. Each sample is then scaled to
 * the range 0 to 255.
 */
#include <cctype>
#include <optional>

#include "platform/camera/ImageDecoders.h"

namespace platform::ImageDecoders {
namespace {

// The header's fields: blanks and "#" comments between them.
class HeaderReader {
public:
    explicit HeaderReader(std::string_view bytes) : bytes_(bytes) {}

    // Gives nothing when no digit follows the blanks, as at the end of the data or before a minus
    // sign.
    std::optional<long long> number() {
        skipBlanksAndComments();
        long long value = 0;
        const std::size_t start = at_;
        while (at_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_])) != 0) {
            value = value * 10 + (bytes_[at_++] - '0');
            // Stopping here keeps the next multiplication far from overflow, however many digits
            // the file holds.
            if (value > 1000000000) return std::nullopt;
        }
        if (at_ == start) return std::nullopt;
        return value;
    }
    // After the maximum value exactly one blank separates the header from the samples.
    bool skipOneBlank() {
        if (at_ >= bytes_.size() || std::isspace(static_cast<unsigned char>(bytes_[at_])) == 0) return false;
        ++at_;
        return true;
    }
    std::size_t position() const { return at_; }
    // Assumes at least two bytes, which looksLikePgm() has established for callers that test it
    // first.
    void skipMagic() { at_ = 2; }

private:
    void skipBlanksAndComments() {
        while (at_ < bytes_.size()) {
            if (bytes_[at_] == '#') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
            } else if (std::isspace(static_cast<unsigned char>(bytes_[at_])) != 0) {
                ++at_;
            } else {
                break;
            }
        }
    }

    // A view only: the caller's bytes must outlive the reader.
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Rounds to the nearest level: sample 50 of 100 gives (12750 + 50) / 100 = 128. maxValue must be
// at least 1, which decodePgm() checks.
std::uint8_t scaled(long long sample, long long maxValue) {
    // A sample above the maximum would otherwise scale past 255 and wrap in the byte.
    if (sample > maxValue) sample = maxValue;
    return static_cast<std::uint8_t>((sample * 255 + maxValue / 2) / maxValue);
}

GreyImageResult readBinarySamples(std::string_view bytes, std::size_t from, GreyImage& image, long long maxValue) {
    const std::size_t sampleSize = maxValue > 255 ? 2 : 1;
    const std::size_t count = image.pixels.size();
    // The reader's position does not pass the end of the bytes, so the subtraction cannot wrap.
    // Extra bytes after the last sample are ignored.
    if (bytes.size() - from < count * sampleSize) return std::string("PGM image ends early");
    for (std::size_t index = 0; index < count; ++index) {
        const auto* sample = reinterpret_cast<const unsigned char*>(bytes.data() + from + index * sampleSize);
        // Two-byte samples have the high byte first: 1 and 44 make 300.
        const long long value = sampleSize == 2 ? (sample[0] << 8) | sample[1] : sample[0];
        image.pixels[index] = scaled(value, maxValue);
    }
    // image is a reference, so without the move the pixels would be copied into the result.
    return std::move(image);
}

GreyImageResult readTextSamples(HeaderReader& reader, GreyImage& image, long long maxValue) {
    for (auto& pixel : image.pixels) {
        // Uses the header's rules, so blanks, line breaks and comments may stand between samples.
        const auto value = reader.number();
        if (!value) return std::string("PGM image ends early");
        pixel = scaled(*value, maxValue);
    }
    return std::move(image);
}

}  // namespace

bool looksLikePgm(std::string_view bytes) {
    return bytes.size() >= 3 && bytes[0] == 'P' && (bytes[1] == '5' || bytes[1] == '2') &&
           std::isspace(static_cast<unsigned char>(bytes[2])) != 0;
}

GreyImageResult decodePgm(std::string_view bytes) {
    HeaderReader reader(bytes);
    reader.skipMagic();
    const auto width = reader.number();
    const auto height = reader.number();
    const auto maxValue = reader.number();
    // 65535 is the largest maximum whose samples fit in two bytes.
    if (!width || !height || !maxValue || *maxValue < 1 || *maxValue > 65535) return std::string("damaged PGM header");
    // Comes before filled(), which allocates the pixels, and makes the casts to int lossless.
    if (!sizeIsAcceptable(*width, *height)) return std::string("PGM image too large");
    GreyImage image = GreyImage::filled(static_cast<int>(*width), static_cast<int>(*height), 0);
    // Text samples need no separator check, since number() skips the blanks itself.
    if (bytes[1] == '2') return readTextSamples(reader, image, *maxValue);
    // Skipping more than one blank would eat samples: a pixel of value 32 or 10 looks like a space
    // or a newline.
    if (!reader.skipOneBlank()) return std::string("damaged PGM header");
    return readBinarySamples(bytes, reader.position(), image, *maxValue);
}

}  // namespace platform::ImageDecoders
