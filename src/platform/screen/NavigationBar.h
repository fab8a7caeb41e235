#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/screen/NavigationItem.h"
#include "platform/screen/View.h"

namespace platform {

// The bar at the top of a navigation stack: it shows the navigation items of the stack's
// screens, bottom first; the top item's title and buttons, and a back button for the item
// below it.
class NavigationBar : public View {
public:
    static constexpr double height = 44;

    using View::View;
    ~NavigationBar() override;
    std::string className() const override { return "NavigationBar"; }

    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items);
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;

    // A back button shows when there is an item below the top one, unless the top item hides
    // it or shows left items without supplementing the back button.
    bool showsBackButton() const;
    // The back item's own back button title when it has one, else its title.
    std::string backButtonTitle() const;

    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);

private:
    void observe(bool on);

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::optional<Color> barTintColor_;
    bool translucent_ = true;
};

}  // namespace platform
