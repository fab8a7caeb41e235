#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/screen/TabBarItem.h"
#include "platform/screen/View.h"

namespace platform {

// The bar of tabs at the bottom of a tab screen. Its items are those of the tab screen's
// screens, kept in step by the tab bar controller.
class TabBar : public View {
public:
    static constexpr double height = 49;

    using View::View;
    std::string className() const override { return "TabBar"; }

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    std::shared_ptr<TabBarItem> selectedItem() const { return selected_.lock(); }
    void setSelectedItem(const std::shared_ptr<TabBarItem>& item);

    // Colour of the bar itself; the tint colour (View) colours the selected item.
    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);

    // A user's tap on the item at the index; false for a missing or disabled item.
    bool tapItemAtIndex(std::size_t index);
    // Who hears the taps (the tab bar controller).
    void setTapHandler(std::function<void(std::size_t)> handler) {
        tapHandler_ = std::move(handler);
    }

private:
    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::weak_ptr<TabBarItem> selected_;
    std::optional<Color> barTintColor_;
    std::function<void(std::size_t)> tapHandler_;
};

}  // namespace platform
