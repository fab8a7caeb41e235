/*
 * Holds the items and the selection that the tab bar shows, and reports taps by index. A tap does
 * not change the selection here; that is up to the handler.
 */
#include "platform/screen/TabBar.h"

namespace platform {

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    items_ = std::move(items);
    didChange(ViewProperty::content);
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
    selected_ = item;
    didChange(ViewProperty::content);
}

void TabBar::setBarTintColor(std::optional<Color> color) {
    if (color == barTintColor_) return;
    barTintColor_ = color;
    didChange(ViewProperty::appearance);
}

bool TabBar::tapItemAtIndex(std::size_t index) {
    if (index >= items_.size() || !items_[index]->isEnabled() || !tapHandler_) return false;
    // Calls a copy, so the handler can be replaced while it runs.
    auto handler = tapHandler_;
    handler(index);
    return true;
}

}  // namespace platform
