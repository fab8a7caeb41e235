#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

// Holds a reference to a widget for its presenter and lets it go with it.
class OwnedWidget {
public:
    explicit OwnedWidget(GtkWidget* widget) : widget_(GTK_WIDGET(g_object_ref_sink(widget))) {}
    ~OwnedWidget() { g_object_unref(widget_); }
    OwnedWidget(const OwnedWidget&) = delete;
    OwnedWidget& operator=(const OwnedWidget&) = delete;
    GtkWidget* get() const { return widget_; }

private:
    GtkWidget* widget_;
};

}  // namespace platform::gtk
