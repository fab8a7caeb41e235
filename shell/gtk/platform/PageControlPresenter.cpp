/*
 * Draws one small box per page and rebuilds the row only when the page count or the current page
 * differs from what was last drawn. The tint is set on each update, before that comparison, since
 * a new tint alone does not need new dots.
 */
#include "gtk/platform/PageControlPresenter.h"

#include <string>

#include "gtk/platform/WidgetColors.h"
#include "platform/screen/PageControl.h"

namespace platform::gtk {

PageControlPresenter::PageControlPresenter() : dots_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0)) {
    gtk_widget_add_css_class(dots_.get(), "trakko-page-dots");
    gtk_widget_set_halign(dots_.get(), GTK_ALIGN_CENTER);
    gtk_widget_set_valign(dots_.get(), GTK_ALIGN_CENTER);
    gtk_accessible_update_property(GTK_ACCESSIBLE(dots_.get()), GTK_ACCESSIBLE_PROPERTY_LABEL, "", -1);
}

void PageControlPresenter::update(View& view, PresenterContext&) {
    const auto& control = static_cast<const PageControl&>(view);
    WidgetColors::setForeground(dots_.get(), view.tintColor());
    // Both fields start at -1, so the first update of a control with real page numbers gets past
    // this test.
    if (control.numberOfPages() == pages_ && control.currentPage() == current_) return;
    pages_ = control.numberOfPages();
    current_ = control.currentPage();
    GtkWidget* box = dots_.get();
    while (GtkWidget* child = gtk_widget_get_first_child(box)) gtk_box_remove(GTK_BOX(box), child);
    for (int page = 0; page < pages_; ++page) {
        GtkWidget* dot = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_widget_add_css_class(dot, "trakko-page-dot");
        if (page == current_) gtk_widget_add_css_class(dot, "current");
        gtk_widget_set_valign(dot, GTK_ALIGN_CENTER);
        gtk_box_append(GTK_BOX(box), dot);
    }
    // A single page needs no indicator, so the row shows from two pages on.
    gtk_widget_set_visible(box, pages_ > 1);
    // Pages count from zero in the model: page 0 of 3 reads "1 / 3".
    const std::string label = std::to_string(current_ + 1) + " / " + std::to_string(pages_);
    gtk_accessible_update_property(GTK_ACCESSIBLE(box), GTK_ACCESSIBLE_PROPERTY_LABEL, label.c_str(), -1);
}

}  // namespace platform::gtk
