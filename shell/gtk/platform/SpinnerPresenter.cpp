#include "gtk/platform/SpinnerPresenter.h"

#include "gtk/platform/ViewGeometry.h"
#include "platform/screen/ActivityIndicatorView.h"

namespace platform::gtk {

SpinnerPresenter::SpinnerPresenter() : spinner_(gtk_spinner_new()) {}

void SpinnerPresenter::update(View& view, PresenterContext&) {
    auto& indicator = static_cast<ActivityIndicatorView&>(view);
    GtkSpinner* spinner = GTK_SPINNER(spinner_.get());
    // One under a screen presented full-screen stays still: it would redraw the window every frame.
    gtk_spinner_set_spinning(spinner, indicator.isAnimating() && !coveredInWindow(view));
    gtk_widget_set_visible(spinner_.get(), indicator.isAnimating() || !indicator.hidesWhenStopped());
    const bool white = indicator.style() != ActivityIndicatorView::Style::gray;
    if (white) gtk_widget_add_css_class(spinner_.get(), "trakko-light");
    else gtk_widget_remove_css_class(spinner_.get(), "trakko-light");
}

}  // namespace platform::gtk
