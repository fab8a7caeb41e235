#pragma once

#include <memory>
#include <string>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class TabBar;
}

namespace platform::gtk {

// A tab bar as a row of toggle buttons, each with its item's image (a symbolic icon where the
// images folder has one), title, badge and accessible label; the selected one, icon and title,
// in the bar's tint colour. A click is the user's tap.
class TabBarPresenter final : public ViewPresenter {
public:
    TabBarPresenter();
    GtkWidget* widget() const override { return bar_.get(); }
    void update(View& view, PresenterContext& context) override;
    std::optional<Color> background(const View& view) const override;

private:
    struct Tap;
    std::string signatureOf(const TabBar& bar) const;
    void build(TabBar& bar, PresenterContext& context);

    OwnedWidget bar_;
    std::string shown_;
};

}  // namespace platform::gtk
