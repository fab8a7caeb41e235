#pragma once

#include <string>

namespace platform {

class SearchBar;

// What a search bar tells about its editing.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarTextDidChange(SearchBar&, const std::string& /*text*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
};

}  // namespace platform
