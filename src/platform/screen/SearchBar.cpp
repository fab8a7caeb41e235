#include "platform/screen/SearchBar.h"

namespace platform {

void SearchBar::textDidChange() {
    if (auto delegate = delegate_.lock()) delegate->searchBarTextDidChange(*this, text());
}

void SearchBar::returnKeyPressed() {
    if (auto delegate = delegate_.lock()) delegate->searchBarSearchButtonClicked(*this);
}

}  // namespace platform
