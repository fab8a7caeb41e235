/*
 * Loads build settings from a property list or a JSON file, chosen by the file's extension. Both
 * ways lead to the same final check that the top level is a dictionary, and every failure raised
 * here is a runtime_error naming the file.
 */
#include "BuildSettingsFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/PropertyList.h"

namespace sim {
namespace {

// The parser's own words without its "[json.exception.parse_error.N] " prefix: what it found
// and where (line and column).
std::string parserMessage(const nlohmann::json::parse_error& error) {
    std::string text = error.what();
    if (text.starts_with("[")) {
        const auto end = text.find("] ");
        // The 2 covers "] " itself. A message without that ending is kept whole.
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) throw std::runtime_error("cannot read the settings file " + file.string());
    std::ostringstream text;
    text << input.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        // Rethrown because the parser knows the position in the text but not which file it came
        // from.
        throw std::runtime_error("the settings file " + file.string() + " is not JSON: " + parserMessage(error));
    }
}

}  // namespace

nlohmann::json readBuildSettingsFile(const std::filesystem::path& file) {
    nlohmann::json settings;
    // An exact comparison: a name without this ending, even one in ".PLIST", is read as JSON.
    if (file.extension() == ".plist") {
        auto loaded = platform::PropertyList::load(file);
        if (!loaded.ok()) throw std::runtime_error("cannot read the settings file " + file.string() + ": " + loaded.error);
        settings = std::move(loaded.value);
    } else {
        settings = readJson(file);
    }
    if (!settings.is_object()) throw std::runtime_error("the settings file " + file.string() + " holds no dictionary (a JSON object or a plist <dict>)");
    return settings;
}

}  // namespace sim
