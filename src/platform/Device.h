#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/UserInterfaceIdiom.h"

namespace platform {

// The device the application runs on. Every fact is settable (tests, the simulator); a
// default Device describes this machine: its hardware model identifier is uname's machine
// ("x86_64", "aarch64"), the system name and version are uname's, and the preferred
// languages come from the locale environment.
class Device {
public:
    static constexpr const char* machineKey = "hw.machine";

    Device();

    UserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    void setUserInterfaceIdiom(UserInterfaceIdiom idiom) { idiom_ = idiom; }
    const std::string& model() const { return model_; }
    void setModel(std::string model) { model_ = std::move(model); }
    const std::string& systemName() const { return systemName_; }
    void setSystemName(std::string name) { systemName_ = std::move(name); }
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
    // The hardware model identifier ("iPhone7,2" on a phone, "x86_64" here).
    const std::string& modelIdentifier() const { return modelIdentifier_; }
    void setModelIdentifier(std::string identifier) { modelIdentifier_ = std::move(identifier); }
    // Language tags, most preferred first ("nb-NO", "en").
    const std::vector<std::string>& preferredLanguages() const { return preferredLanguages_; }
    void setPreferredLanguages(std::vector<std::string> languages) { preferredLanguages_ = std::move(languages); }

    // A named system value as text: "hw.machine" is the model identifier; any other name
    // gives an empty text.
    std::string sysInfoByName(const std::string& name) const;

    // Language tags from the LANGUAGE list ("nb:en") or else the locale ("nb_NO.UTF-8" gives
    // "nb-NO"); "en" when neither names a language.
    static std::vector<std::string> languagesFromLocale(const std::string& languageList,
                                                        const std::string& locale);

private:
    UserInterfaceIdiom idiom_ = UserInterfaceIdiom::phone;
    std::string model_ = "Linux";
    std::string systemName_;
    std::string systemVersion_;
    std::string modelIdentifier_;
    std::vector<std::string> preferredLanguages_;
};

}  // namespace platform
