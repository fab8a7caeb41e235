#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/screen/Color.h"

// The brand configuration: read once from the configuration file that the build setting
// "configFilename" names. Every brand decision reads `isVeskoApp` (true: the sister brand).
class AppConfig {
public:
    struct Color {
        double red = 0;
        double green = 0;
        double blue = 0;
        double alpha = 1;
        bool operator==(const Color&) const = default;
    };

    // The values a configuration file sets; absent members keep their defaults.
    struct FileValues {
        std::optional<bool> shouldShowSendeTab;
        std::optional<bool> isVeskoApp;
        std::optional<Color> appTintColor;
    };

    // Configuration-file keys.
    static constexpr const char* shouldShowSendeTabKey = "shouldShowSendeTab";
    static constexpr const char* isVeskoAppKey = "isVeskoApp";
    static constexpr const char* appTintColorKey = "appTintColor";

    AppConfig();  // the defaults, then the configuration file
    static AppConfig& currentConfig();

    void readConfig();

    const std::string& currentBundleIdentifier() const { return currentBundleIdentifier_; }
    bool shouldShowSendeTab() const { return shouldShowSendeTab_; }
    void setShouldShowSendeTab(bool value) { shouldShowSendeTab_ = value; }
    bool isVeskoApp() const { return isVeskoApp_; }
    void setIsVeskoApp(bool value) { isVeskoApp_ = value; }
    const std::optional<Color>& appTintColor() const { return appTintColor_; }
    // The tint colour as the screens use it; none when the brand sets none.
    std::optional<platform::Color> tintColor() const;
    void setAppTintColor(std::optional<Color> color) { appTintColor_ = color; }

    // The configuration file's dictionary read into values, or the fault that makes it
    // unusable (a malformed "appTintColor").
    static std::variant<FileValues, std::string> parse(const nlohmann::json& dictionary);
    // "r,g,b" with optional signs and no blanks; parts past the third are ignored.
    static std::optional<Color> parseTintColor(const std::string& text);

private:
    std::string currentBundleIdentifier_;
    bool shouldShowSendeTab_ = true;
    bool isVeskoApp_ = true;
    std::optional<Color> appTintColor_;
};
