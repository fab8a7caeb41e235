// Feeds arbitrary bytes to the brand configuration reader: as the configuration file (a
// property list) and as the text of its "appTintColor". A file is refused exactly when its
// tint colour is a text that does not read as a colour; a colour that reads writes back as the
// same three channels.
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

#include "app/AppConfig.h"
#include "platform/PropertyList.h"
#include "support/FuzzCheck.h"

namespace {

constexpr const char* target = "fuzz_brand_config";

void asConfigurationFile(const std::string& bytes) {
    const auto list = platform::PropertyList::parse(bytes);
    if (!list.ok()) return;
    const auto parsed = AppConfig::parse(list.value);
    if (!list.value.is_object()) {
        fuzz::require(std::holds_alternative<std::string>(parsed), target, "a list that is no dictionary is refused");
        return;
    }
    const auto tint = list.value.find(AppConfig::appTintColorKey);
    const bool badTint = tint != list.value.end() && tint->is_string() &&
                         !AppConfig::parseTintColor(tint->get<std::string>());
    fuzz::require(std::holds_alternative<std::string>(parsed) == badTint, target,
                  "refused exactly for a malformed tint colour");
}

std::string channelText(double channel) { return std::to_string(std::llround(channel * 255.0)); }

void asTintColor(const std::string& text) {
    const auto color = AppConfig::parseTintColor(text);
    if (!color) return;
    fuzz::require(color->alpha == 1.0, target, "a tint colour is opaque");
    const std::string written = channelText(color->red) + "," + channelText(color->green) + "," +
                                channelText(color->blue);
    const auto again = AppConfig::parseTintColor(written);
    fuzz::require(again && *again == *color, target, "a tint colour reads back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::text(data, size);
    asConfigurationFile(bytes);
    asTintColor(bytes);
    return 0;
}
