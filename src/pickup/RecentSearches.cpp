/*
 * Keeps the recent search texts as one string list in the settings, reading and rewriting the
 * whole list for each new text.
 */
#include "pickup/RecentSearches.h"

#include <algorithm>

#include "app/SettingsStore.h"
#include "platform/UserDefaults.h"

namespace RecentSearches {

std::vector<std::string> terms() {
    return SettingsStore::defaults().stringList(SettingsKeys::savedSearchTerms).value_or(std::vector<std::string>{});
}

void record(const std::string& term) {
    std::vector<std::string> list = terms();
    std::erase(list, term);
    list.insert(list.begin(), term);
    // A full list of 10 grows to 11 and loses its oldest entry; repeating a stored term leaves the
    // size unchanged.
    if (list.size() > limit) list.pop_back();
    auto& defaults = SettingsStore::defaults();
    defaults.setStringList(SettingsKeys::savedSearchTerms, std::move(list));
    defaults.synchronize();
}

}  // namespace RecentSearches
