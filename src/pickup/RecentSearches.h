#pragma once

#include <string>
#include <vector>

// The last ten texts searched for in the finder, newest first, without duplicates, kept in the
// settings under "savedSearchTerms".
namespace RecentSearches {

inline constexpr std::size_t limit = 10;

// The stored list; empty when nothing is stored.
std::vector<std::string> terms();
// Moves the text to the front (every equal entry goes), keeps the ten newest, stores at once.
void record(const std::string& term);

}  // namespace RecentSearches
