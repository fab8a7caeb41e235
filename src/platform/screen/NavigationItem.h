#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/BarButtonItem.h"

namespace platform {

class View;

// What a navigation bar shows for one screen: its title, its bar buttons, and the back item
// that the next screen pushed above it shows as its back button.
class NavigationItem {
public:
    using Items = std::vector<std::shared_ptr<BarButtonItem>>;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    // The first of the left (right) items, or none; setting one replaces the whole list.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const Items& leftBarButtonItems() const { return leftItems_; }
    void setLeftBarButtonItems(Items items, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const Items& rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(Items items, bool animated = false);

    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    // With left items, the back button is still shown beside them.
    bool leftItemsSupplementBackButton() const { return supplementBackButton_; }
    void setLeftItemsSupplementBackButton(bool value);

    // Observers told after every change (the navigation bars that show the item), one per owner.
    void addChangeObserver(const void* owner, std::function<void()> observer);
    void removeChangeObserver(const void* owner);

private:
    static Items listOf(std::shared_ptr<BarButtonItem> item);
    void changed();

    std::string title_;
    std::shared_ptr<View> titleView_;
    Items leftItems_;
    Items rightItems_;
    std::shared_ptr<BarButtonItem> backItem_;
    bool hidesBackButton_ = false;
    bool supplementBackButton_ = false;
    std::vector<std::pair<const void*, std::function<void()>>> observers_;
};

}  // namespace platform
