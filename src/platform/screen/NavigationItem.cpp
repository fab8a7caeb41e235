/*
 * Holds one screen's bar content and reports changes to it. A setter stores the new value first
 * and then calls changed(), so an observer that reads the item back sees the new state. The
 * single-button setters go through the list setters, so one call gives one notification.
 */
#include "platform/screen/NavigationItem.h"

namespace platform {

// Null gives an empty list, so setting a null button clears that side instead of storing a null
// entry.
NavigationItem::Items NavigationItem::listOf(std::shared_ptr<BarButtonItem> item) {
    Items items;
    if (item) items.push_back(std::move(item));
    return items;
}

void NavigationItem::addChangeObserver(const void* owner, std::function<void()> observer) {
    // Adding again for the same owner replaces its callback and moves it to the end of the calling
    // order.
    removeChangeObserver(owner);
    observers_.emplace_back(owner, std::move(observer));
}

void NavigationItem::removeChangeObserver(const void* owner) {
    std::erase_if(observers_, [owner](const auto& entry) { return entry.first == owner; });
}

void NavigationItem::changed() {
    // Iterates over a copy, because a callback may add or remove observers and so invalidate
    // iterators into observers_. An observer removed during the round is still called in it.
    const auto observers = observers_;
    for (const auto& entry : observers) entry.second();
}

void NavigationItem::setTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    // Unlike setTitle, this does not compare, so setting the same view again still notifies.
    titleView_ = std::move(view);
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    return leftItems_.empty() ? nullptr : leftItems_.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
    setLeftBarButtonItems(listOf(std::move(item)), animated);
}

void NavigationItem::setLeftBarButtonItems(Items items, bool /*animated*/) {
    leftItems_ = std::move(items);
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return rightItems_.empty() ? nullptr : rightItems_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
    setRightBarButtonItems(listOf(std::move(item)), animated);
}

void NavigationItem::setRightBarButtonItems(Items items, bool /*animated*/) {
    rightItems_ = std::move(items);
    changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    backItem_ = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool /*animated*/) {
    if (hides == hidesBackButton_) return;
    hidesBackButton_ = hides;
    changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool value) {
    if (value == supplementBackButton_) return;
    supplementBackButton_ = value;
    changed();
}

}  // namespace platform
