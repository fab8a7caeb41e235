#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <gtk/gtk.h>

#include "gtk/platform/PresenterContext.h"
#include "platform/screen/Color.h"

namespace platform {
class View;
}  // namespace platform

namespace platform::gtk {

// The native widget of one kind of view (a label, a button, a bar, a web view): made once for
// the view and brought up to date with it at every turn of the renderer.
class ViewPresenter {
public:
    virtual ~ViewPresenter() = default;
    // The content widget; the presenter holds a reference to it.
    virtual GtkWidget* widget() const = 0;
    virtual void update(View& view, PresenterContext& context) = 0;
    // The background drawn under the content; the view's own colour unless the kind has another.
    virtual std::optional<Color> background(const View& view) const;

    // The presenter for the kind of view, or none for a plain view.
    static std::unique_ptr<ViewPresenter> forView(View& view);
};

}  // namespace platform::gtk
