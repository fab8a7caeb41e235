#pragma once

#include <string>

namespace platform {

class SearchBar;

// What a search bar asks and tells about its editing and its buttons.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual void searchBarTextDidChange(SearchBar&, const std::string& /*text*/) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
};

}  // namespace platform
