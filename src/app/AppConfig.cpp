/*
 * Loads the brand configuration and turns its tint text into colour channels. Construction takes
 * the bundle identifier, then finds the property list named by the build settings, has it parsed
 * and copies over only the values it sets. Parsing reports a fault as text instead of stopping,
 * and readConfig alone turns a fault into a fatal error. The build setting and the file must
 * therefore be in place before the first call of currentConfig.
 */
#include "app/AppConfig.h"

#include <charconv>
#include <vector>

#include "app/BuildSettings.h"
#include "app/FatalError.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"

namespace {

// Accepts an optional sign followed by digits to the end of the text. An empty text, a lone sign,
// a blank or a number too large for long long gives none.
std::optional<long long> parseDecimal(const std::string& text) {
    std::size_t start = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    // The first character after the sign must be a digit because from_chars accepts a minus
    // itself; without this test "+-5" would pass.
    if (start == text.size() || text[start] < '0' || text[start] > '9') return std::nullopt;
    long long value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return text[0] == '-' ? -value : value;
}

// Keeps empty parts: "1,,3" gives "1", "" and "3", and an empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

AppConfig::AppConfig() {
    currentBundleIdentifier_ =
        platform::Environment::current().bundle().bundleIdentifier().value_or("");
    readConfig();
}

AppConfig& AppConfig::currentConfig() {
    // The instance belongs to the current environment, and the factory builds it from that
    // environment's bundle.
    return platform::Environment::current().shared<AppConfig>(
        [] { return std::make_unique<AppConfig>(); });
}

std::optional<platform::Color> AppConfig::tintColor() const {
    if (!appTintColor_) return std::nullopt;
    return platform::Color{appTintColor_->red, appTintColor_->green, appTintColor_->blue, appTintColor_->alpha};
}

std::optional<AppConfig::Color> AppConfig::parseTintColor(const std::string& text) {
    const auto parts = split(text, ',');
    if (parts.size() < 3) return std::nullopt;
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        const auto value = parseDecimal(parts[static_cast<std::size_t>(i)]);
        if (!value) return std::nullopt;
        // Maps 0 to 255 onto 0 to 1: "255,0,51" becomes 1.0, 0.0 and 0.2, with alpha fixed at 1.
        channels[i] = static_cast<double>(*value) / 255.0;
    }
    return Color{channels[0], channels[1], channels[2], 1.0};
}

std::variant<AppConfig::FileValues, std::string> AppConfig::parse(const nlohmann::json& dictionary) {
    FileValues values;
    if (!dictionary.is_object()) return std::string("the configuration file is not a dictionary");
    // A missing key or a value of another type leaves the member empty, so the default stands.
    // Only a tint text that is present but malformed counts as a fault.
    if (auto it = dictionary.find(shouldShowSendeTabKey); it != dictionary.end() && it->is_boolean())
        values.shouldShowSendeTab = it->get<bool>();
    if (auto it = dictionary.find(isVeskoAppKey); it != dictionary.end() && it->is_boolean())
        values.isVeskoApp = it->get<bool>();
    if (auto it = dictionary.find(appTintColorKey); it != dictionary.end() && it->is_string()) {
        values.appTintColor = parseTintColor(it->get<std::string>());
        if (!values.appTintColor) {
            return "malformed \"appTintColor\" \"" + it->get<std::string>() +
                   "\" (expected three comma-separated integers without blanks)";
        }
    }
    return values;
}

void AppConfig::readConfig() {
    const std::string name = BuildSettings::required(BuildSettings::configFilename);
    auto& bundle = platform::Environment::current().bundle();
    const auto path = bundle.pathForResource(name, "plist");
    // The lines below dereference the path, so they rely on this call not returning.
    if (!path) fatalConfigurationError(name + ".plist", "the configuration file is missing");
    const auto loaded = platform::Bundle::loadPropertyList(*path);
    if (!loaded.ok()) fatalConfigurationError(path->string(), loaded.error);
    const auto parsed = parse(loaded.value);
    if (const auto* fault = std::get_if<std::string>(&parsed)) {
        fatalConfigurationError(path->string(), *fault);
    }
    const auto& values = std::get<FileValues>(parsed);
    // Values the file leaves out are not reset, so a second call keeps what was set before.
    if (values.shouldShowSendeTab) shouldShowSendeTab_ = *values.shouldShowSendeTab;
    if (values.isVeskoApp) isVeskoApp_ = *values.isVeskoApp;
    if (values.appTintColor) appTintColor_ = values.appTintColor;
}
