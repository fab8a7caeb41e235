/*
 * Finds the text for a key by trying the string tables of several languages in turn. lookup() gets
 * the languages from searchOrder() and the entries from table(), which reads a file on first use
 * and keeps the result. A key found in no language is returned as its own text. mutex_ guards both
 * the preferred languages and the kept tables.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "platform/AsciiCase.h"
#include "platform/StringsFile.h"

namespace platform {
namespace {

// "nb-NO", "nb_NO" and "NB" all name the language "nb".
std::string primaryLanguage(const std::string& tag) {
    return asciiLowercase(tag.substr(0, tag.find_first_of("-_")));
}

// The table name goes into a file name, so separators, ".." and null characters are refused to
// keep the path inside the strings directory.
bool isPlainTableName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

Localization::Localization(std::filesystem::path stringsDir, std::vector<std::string> availableLanguages,
                           Logger logger)
    : dir_(std::move(stringsDir)),
      available_(std::move(availableLanguages)),
      logger_(std::move(logger)),
      preferred_(available_) {}

void Localization::setPreferredLanguages(std::vector<std::string> languages) {
    std::lock_guard lock(mutex_);
    preferred_ = std::move(languages);
}

std::vector<std::string> Localization::preferredLanguages() const {
    std::lock_guard lock(mutex_);
    return preferred_;
}

// Preferred languages that have a match come first, then the remaining available ones: with "nb"
// and "en" available, a preference for "fr", "en-GB" gives "en", "nb". Takes mutex_ through
// preferredLanguages(), so it must not be called with the lock held.
std::vector<std::string> Localization::searchOrder() const {
    std::vector<std::string> order;
    auto add = [&](const std::string& language) {
        if (std::find(order.begin(), order.end(), language) == order.end()) order.push_back(language);
    };
    for (const std::string& tag : preferredLanguages()) {
        std::string primary = primaryLanguage(tag);
        auto match = std::find_if(available_.begin(), available_.end(),
                                  [&](const std::string& language) { return primaryLanguage(language) == primary; });
        if (match != available_.end()) add(*match);
    }
    for (const std::string& language : available_) add(language);
    return order;
}

std::string Localization::lookup(const std::string& key, const std::string& tableName) const {
    if (!isPlainTableName(tableName)) return key;
    for (const std::string& language : searchOrder()) {
        std::string problem;
        std::optional<std::string> value;
        {
            // The text is copied out under the lock and a problem is logged after its release, so
            // a logger may itself call lookup().
            std::lock_guard lock(mutex_);
            const Table& entries = table(tableName, language, problem);
            if (auto found = entries.find(key); found != entries.end()) value = found->second;
        }
        if (!problem.empty() && logger_) logger_(problem);
        if (value) return *value;
    }
    return key;
}

std::filesystem::path Localization::tablePath(const std::string& name, const std::string& language) const {
    // "Main" and "nb" give "Main.nb.strings"; an empty name gives "nb.strings".
    return dir_ / (name.empty() ? language + ".strings" : name + "." + language + ".strings");
}

// The caller must hold mutex_ for as long as it uses the returned reference. problem is set only
// by the call that loads the file, so a broken table is reported once.
const Localization::Table& Localization::table(const std::string& name, const std::string& language,
                                               std::string& problem) const {
    auto id = std::make_pair(name, language);
    if (auto found = tables_.find(id); found != tables_.end()) return found->second;
    std::filesystem::path path = tablePath(name, language);
    std::error_code error;
    Table entries;
    if (std::filesystem::exists(path, error)) {
        StringsFile::Result parsed = StringsFile::load(path);
        if (parsed.ok()) {
            entries = std::move(parsed.entries);
        } else {
            problem = "string table ignored: " + parsed.error;
        }
    }
    // A missing or broken file is kept as an empty table too, so it is not tried again and a file
    // added later goes unnoticed.
    return tables_.emplace(id, std::move(entries)).first->second;
}

}  // namespace platform
