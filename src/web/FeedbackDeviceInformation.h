#pragma once

#include <optional>
#include <string>

// The block of device information appended to every feedback text.
namespace FeedbackDeviceInformation {

// The scale goes in with two decimals ("%0.2f").
inline constexpr const char* blockFormat = "\n\ninfo om enhet:\n%@/%@\n%@\niOS %@\nScale/%@";
inline constexpr const char* submittedTextFormat = "%@ %@";
inline constexpr const char* executableKey = "CFBundleExecutable";

struct Facts {
    std::string executable;
    std::string build;
    std::string model;
    std::string systemVersion;
    std::optional<double> scale;  // none when the screen cannot tell (1.00 is written)
};

std::string block(const Facts& facts);
// The facts of the running application and device: the bundle's executable name (else its
// identifier), its build number, the device's model name and system version, the main
// screen's scale.
Facts currentFacts();
// The text view's content, a blank and the block.
std::string submittedText(const std::string& text, const Facts& facts);

}  // namespace FeedbackDeviceInformation
