// Feeds arbitrary bytes as a reverse geocoding answer. A placemark that comes out always has a
// two-letter upper-case country code; anything else is the no-result error.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/geocoding/NominatimReverseAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto answer = nlohmann::json::parse(text, nullptr, false);
    const auto parsed = platform::NominatimReverseAnswer::parse(answer.is_discarded() ? nlohmann::json(text) : answer);
    if (const auto* placemark = std::get_if<platform::Placemark>(&parsed)) {
        const auto& code = placemark->isoCountryCode;
        if (!code || code->size() != 2 || !std::isupper(static_cast<unsigned char>((*code)[0])) ||
            !std::isupper(static_cast<unsigned char>((*code)[1]))) {
            std::fputs("fuzz_geocoder_answer: a placemark without a proper country code\n", stderr);
            std::abort();
        }
    } else if (std::get<platform::Error>(parsed).code != platform::NominatimReverseAnswer::geocodeFoundNoResult) {
        std::fputs("fuzz_geocoder_answer: a failure that is not the no-result error\n", stderr);
        std::abort();
    }
    return 0;
}
