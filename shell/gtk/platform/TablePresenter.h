#pragma once

#include <memory>
#include <string>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class TableView;
}

namespace platform::gtk {

// A table as scrolling lists of rows, one boxed list per section under its title: each row
// shows its cell's text and detail, with a chevron or a check mark; activating a row is the
// user's tap. A tappable header view is a row of its own above the sections.
class TablePresenter final : public ViewPresenter {
public:
    TablePresenter();
    GtkWidget* widget() const override { return scroller_.get(); }
    void update(View& view, PresenterContext& context) override;
    std::optional<Color> background(const View& view) const override;

private:
    struct Tap;
    static void rowActivated(GtkListBox* box, GtkListBoxRow* line, gpointer data);
    void build(TableView& table, PresenterContext& context);
    static GtkWidget* headerRow(TableView& table, PresenterContext& context);

    OwnedWidget scroller_;
    std::string shown_;
};

}  // namespace platform::gtk
