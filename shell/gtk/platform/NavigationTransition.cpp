/*
 * Turns an animation value running from 0 to 1 into horizontal offsets for the incoming widget and
 * the picture of the old screen, which the container draws. The slide starts in the constructor
 * and is cleared at 1, so that the container draws its children normally again. Destroying the
 * object in mid-slide clears it too.
 */
#include "gtk/platform/NavigationTransition.h"

#include "gtk/platform/ModelViewWidget.h"

namespace platform::gtk {
namespace {

// Share of the width that the lower screen travels while the upper one crosses all of it: 120 of
// 400 pixels.
constexpr double parallax = 0.3;

}  // namespace

NavigationTransition::NavigationTransition(GtkWidget* container, GtkWidget* incoming, GdkPaintable* outgoing, bool push,
                                           double duration)
    : container_(GTK_WIDGET(g_object_ref(container))),
      incoming_(GTK_WIDGET(g_object_ref(incoming))),
      outgoing_(GDK_PAINTABLE(g_object_ref(outgoing))),
      push_(push) {
    AdwAnimationTarget* target = adw_callback_animation_target_new(&NavigationTransition::step, this, nullptr);
    animation_ = adw_timed_animation_new(container_, 0.0, 1.0, static_cast<guint>(duration * 1000), target);
    adw_timed_animation_set_easing(ADW_TIMED_ANIMATION(animation_), ADW_EASE_OUT_CUBIC);
    g_signal_connect_swapped(animation_, "done", G_CALLBACK(+[](gpointer self) {
                                 static_cast<NavigationTransition*>(self)->apply(1.0);
                             }),
                             this);
    // Sets the starting offsets before a frame can show the new screen at its final place.
    apply(0.0);
    adw_animation_play(animation_);
}

NavigationTransition::~NavigationTransition() {
    // The order matters: resetting may call step() with the start value and so set a slide again,
    // hence the slide is cleared after it and the references are dropped last.
    g_signal_handlers_disconnect_by_data(animation_, this);
    adw_animation_reset(animation_);
    g_object_unref(animation_);
    ModelViewWidget::setSlide(container_, nullptr, 0, nullptr, 0, false);
    g_object_unref(outgoing_);
    g_object_unref(incoming_);
    g_object_unref(container_);
}

void NavigationTransition::finish() { adw_animation_skip(animation_); }

void NavigationTransition::step(double value, gpointer self) { static_cast<NavigationTransition*>(self)->apply(value); }

void NavigationTransition::apply(double value) {
    if (value >= 1.0) {
        ModelViewWidget::setSlide(container_, nullptr, 0, nullptr, 0, false);
        return;
    }
    // Read at each step, so a resize in mid-slide is followed. For a push at 0.25 and 400 pixels
    // the new screen is at 300 and the picture at -30; for a pop they are at -90 and 100.
    const double width = gtk_widget_get_width(container_);
    if (push_) {
        ModelViewWidget::setSlide(container_, incoming_, (1.0 - value) * width, outgoing_, -value * width * parallax,
                                  false);
    } else {
        ModelViewWidget::setSlide(container_, incoming_, -(1.0 - value) * width * parallax, outgoing_, value * width,
                                  true);
    }
}

}  // namespace platform::gtk
