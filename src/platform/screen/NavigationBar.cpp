/*
 * Holds the stack's navigation items, works out what the back button shows and watches the items,
 * so that a change in one of them reports the bar's content as changed. Observers are registered
 * with the bar's address as their key, which ties adding and removing together.
 */
#include "platform/screen/NavigationBar.h"

namespace platform {

// Items are shared and can outlive the bar. Removal needs only the address, as weak_from_this() no
// longer yields a living bar here.
NavigationBar::~NavigationBar() {
    observe(false);
}

void NavigationBar::observe(bool on) {
    for (const auto& item : items_) {
        if (!on) {
            item->removeChangeObserver(this);
            continue;
        }
        // The item stores this closure, so a weak pointer keeps it from holding the bar alive.
        std::weak_ptr<View> weakBar = weak_from_this();
        item->addChangeObserver(this, [weakBar] {
            if (auto bar = std::static_pointer_cast<NavigationBar>(weakBar.lock()))
                bar->didChange(ViewProperty::content);
        });
    }
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items) {
    // Must run before the assignment, while items_ still lists the items being watched.
    observe(false);
    items_ = std::move(items);
    observe(true);
    didChange(ViewProperty::content);
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

bool NavigationBar::showsBackButton() const {
    auto top = topItem();
    // A back item implies at least two items, so top is not null once the first test has passed.
    if (!backItem() || top->hidesBackButton()) return false;
    return top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton();
}

std::string NavigationBar::backButtonTitle() const {
    auto back = backItem();
    if (!back) return {};
    if (const auto& item = back->backBarButtonItem()) return item->title();
    return back->title();
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
    if (color == barTintColor_) return;
    barTintColor_ = color;
    didChange(ViewProperty::appearance);
}

void NavigationBar::setTranslucent(bool translucent) {
    if (translucent == translucent_) return;
    translucent_ = translucent;
    didChange(ViewProperty::appearance);
}

}  // namespace platform
