#pragma once

#include <memory>
#include <string>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class NavigationBar;
}

namespace platform::gtk {

// A navigation bar as a header: the back button (which pops its stack) and the left items at
// the start, the top item's title in the middle, the right items at the end, in the bar's
// colours.
class NavigationBarPresenter final : public ViewPresenter {
public:
    NavigationBarPresenter();
    GtkWidget* widget() const override { return bar_.get(); }
    void update(View& view, PresenterContext& context) override;
    std::optional<Color> background(const View& view) const override;

private:
    struct Back;
    std::string signatureOf(const NavigationBar& bar) const;
    void build(NavigationBar& bar, PresenterContext& context);

    OwnedWidget bar_;
    std::string shown_;
};

}  // namespace platform::gtk
