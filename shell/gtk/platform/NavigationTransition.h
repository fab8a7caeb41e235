#pragma once

#include <adwaita.h>

namespace platform::gtk {

// The slide of a push or a pop inside a navigation stack's widget: the new top screen slides
// in from the right over a picture of the old one (push), or the picture slides off to the
// right uncovering the screen below (pop).
class NavigationTransition {
public:
    // Takes a reference to the picture; the animation runs for the duration in seconds.
    NavigationTransition(GtkWidget* container, GtkWidget* incoming, GdkPaintable* outgoing, bool push, double duration);
    ~NavigationTransition();
    NavigationTransition(const NavigationTransition&) = delete;
    NavigationTransition& operator=(const NavigationTransition&) = delete;

    GtkWidget* incoming() const { return incoming_; }
    void finish();

private:
    static void step(double value, gpointer self);
    void apply(double value);

    GtkWidget* container_;
    GtkWidget* incoming_;
    GdkPaintable* outgoing_;
    bool push_;
    AdwAnimation* animation_ = nullptr;
};

}  // namespace platform::gtk
