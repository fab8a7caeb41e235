/*
 * Collects facts from the build settings, bundle, device and main screen, then formats them into a
 * block placed behind the user's text. Formatting works only from the facts passed in, so it can
 * be used with made-up ones.
 */
#include "web/FeedbackDeviceInformation.h"

#include <cstdio>

#include "app/BuildSettings.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/StringFormat.h"

namespace FeedbackDeviceInformation {

std::string block(const Facts& facts) {
    char scale[32];
    std::snprintf(scale, sizeof scale, "%0.2f", facts.scale.value_or(1.0));
    // The order must follow the placeholders of blockFormat: executable and build share the first
    // line.
    return platform::stringWithFormat(blockFormat,
                                      {facts.executable, facts.build, facts.model, facts.systemVersion, std::string(scale)});
}

Facts currentFacts() {
    auto& environment = platform::Environment::current();
    Facts facts;
    facts.executable = BuildSettings::string(executableKey)
                           .value_or(environment.bundle().bundleIdentifier().value_or(""));
    facts.build = BuildSettings::string(BuildSettings::bundleVersion).value_or("");
    facts.model = environment.device().model();
    facts.systemVersion = environment.device().systemVersion();
    // Without a main screen the scale stays unset, and block writes 1.00.
    if (const platform::Screen* screen = environment.mainScreen()) facts.scale = screen->scale();
    return facts;
}

std::string submittedText(const std::string& text, const Facts& facts) {
    return platform::stringWithFormat(submittedTextFormat, {text, block(facts)});
}

}  // namespace FeedbackDeviceInformation
