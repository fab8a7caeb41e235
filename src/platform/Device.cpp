/*
 * Fills a default Device from uname and the locale environment, and turns locale names into
 * language tags. The constructor takes the first non-empty of LC_ALL, LC_MESSAGES and LANG, and
 * hands it with LANGUAGE to languagesFromLocale, which prefers the list and falls back on the
 * locale. When uname fails, the three system texts stay empty.
 */
#include "platform/Device.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace platform {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "nb_NO.UTF-8@variant" → "nb-NO"; "C" and "POSIX" name no language.
std::string languageTag(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    for (char& c : locale) {
        if (c == '_') c = '-';
    }
    return locale;
}

}  // namespace

Device::Device() {
    utsname names{};
    if (uname(&names) == 0) {
        systemName_ = names.sysname;
        systemVersion_ = names.release;
        modelIdentifier_ = names.machine;
    }
    std::string locale = environment("LC_ALL");
    if (locale.empty()) locale = environment("LC_MESSAGES");
    if (locale.empty()) locale = environment("LANG");
    preferredLanguages_ = languagesFromLocale(environment("LANGUAGE"), locale);
}

std::string Device::sysInfoByName(const std::string& name) const {
    return name == machineKey ? modelIdentifier_ : std::string();
}

std::vector<std::string> Device::languagesFromLocale(const std::string& languageList, const std::string& locale) {
    std::vector<std::string> languages;
    std::size_t start = 0;
    // For "nb:en" start goes 0, 3, 6, and 6 is past the size of 5, which ends the loop. Empty
    // entries, as in "nb::en", and "C" give an empty tag and are skipped, so a list of nothing
    // else still falls through to the locale.
    while (start <= languageList.size() && !languageList.empty()) {
        std::size_t end = languageList.find(':', start);
        if (end == std::string::npos) end = languageList.size();
        std::string tag = languageTag(languageList.substr(start, end - start));
        if (!tag.empty()) languages.push_back(tag);
        start = end + 1;
    }
    if (languages.empty()) {
        std::string tag = languageTag(locale);
        if (!tag.empty()) languages.push_back(tag);
    }
    if (languages.empty()) languages.push_back("en");
    return languages;
}

}  // namespace platform
