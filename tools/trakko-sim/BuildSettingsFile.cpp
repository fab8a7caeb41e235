#include "BuildSettingsFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/PropertyList.h"

namespace sim {
namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) throw std::runtime_error("cannot read the settings file " + file.string());
    std::ostringstream text;
    text << input.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace

nlohmann::json readBuildSettingsFile(const std::filesystem::path& file) {
    nlohmann::json settings;
    if (file.extension() == ".plist") {
        auto loaded = platform::PropertyList::load(file);
        if (!loaded.ok()) throw std::runtime_error("cannot read the settings file " + file.string() + ": " + loaded.error);
        settings = std::move(loaded.value);
    } else {
        settings = readJson(file);
    }
    if (!settings.is_object()) throw std::runtime_error("the settings file " + file.string() + " holds no dictionary");
    return settings;
}

}  // namespace sim
