#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Localised text by key from ".strings" tables in one directory:
//     "<lang>.strings"          the default table of a language ("nb.strings")
//     "<Table>.<lang>.strings"  a named table ("AnalyticsStrings.en.strings")
// A key is looked up in the preferred languages first (in their order; "nb-NO" or "en_US"
// match "nb" or "en"), then in the remaining available languages in their listed order; a
// key found nowhere gives the key itself. Tables are read on first use; a missing table is
// empty, a malformed one is reported through the logger and treated as empty. Safe to use
// from any thread.
class Localization {
public:
    using Logger = std::function<void(std::string)>;

    explicit Localization(std::filesystem::path stringsDir,
                          std::vector<std::string> availableLanguages = {"nb", "en"},
                          Logger logger = {});

    void setPreferredLanguages(std::vector<std::string> languages);
    std::vector<std::string> preferredLanguages() const;
    const std::vector<std::string>& availableLanguages() const { return available_; }
    // The available languages in the order a lookup tries them.
    std::vector<std::string> searchOrder() const;

    // `table` empty means the default table; a table name holding "/", "\" or ".." finds nothing.
    std::string lookup(const std::string& key, const std::string& table = {}) const;

private:
    using Table = std::map<std::string, std::string>;

    // The table, read on first use; `problem` tells why a malformed one was left empty.
    const Table& table(const std::string& name, const std::string& language, std::string& problem) const;
    std::filesystem::path tablePath(const std::string& name, const std::string& language) const;

    std::filesystem::path dir_;
    std::vector<std::string> available_;
    Logger logger_;
    mutable std::mutex mutex_;
    std::vector<std::string> preferred_;
    mutable std::map<std::pair<std::string, std::string>, Table> tables_;
};

}  // namespace platform
