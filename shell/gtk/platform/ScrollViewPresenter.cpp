/*
 * Turns a finished horizontal drag into a one-page move of the scroll view's model. An update
 * keeps the model and context and, once the content widget has a parent, puts a drag gesture on
 * that parent. The end of a drag then works out the target page and sends the scroll through the
 * context as a user action.
 */
#include "gtk/platform/ScrollViewPresenter.h"

#include <algorithm>
#include <cmath>

#include "platform/screen/ScrollView.h"

namespace platform::gtk {
namespace {

// A swipe shorter than this stays on its page.
constexpr double pageTurnDistance = 30;

}  // namespace

ScrollViewPresenter::ScrollViewPresenter() : content_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0)) {
    gtk_widget_set_can_target(content_.get(), FALSE);
}

ScrollViewPresenter::~ScrollViewPresenter() {
    // The holder owns the gesture, whose handler carries this presenter as its data, so the
    // gesture has to go before the presenter does.
    if (watched_ && drag_) gtk_widget_remove_controller(watched_, drag_);
}

void ScrollViewPresenter::update(View& view, PresenterContext& context) {
    auto& scroll = static_cast<ScrollView&>(view);
    model_ = std::static_pointer_cast<ScrollView>(scroll.shared_from_this());
    context_ = &context;
    // The view's own widget holds the content once it is shown: it hears the drags first.
    GtkWidget* holder = gtk_widget_get_parent(content_.get());
    // Without a parent yet, a later update tries again; once attached, the gesture is not added
    // twice.
    if (holder == nullptr || watched_ != nullptr) return;
    watched_ = holder;
    drag_ = GTK_EVENT_CONTROLLER(gtk_gesture_drag_new());
    gtk_event_controller_set_propagation_phase(drag_, GTK_PHASE_CAPTURE);
    g_signal_connect(drag_, "drag-end", G_CALLBACK(&ScrollViewPresenter::dragEnded), this);
    gtk_widget_add_controller(holder, drag_);
}

void ScrollViewPresenter::dragEnded(GtkGestureDrag*, double dx, double dy, gpointer self) {
    auto* presenter = static_cast<ScrollViewPresenter*>(self);
    auto scroll = presenter->model_.lock();
    if (!scroll || !presenter->context_ || !scroll->isPagingEnabled()) return;
    if (std::abs(dx) < pageTurnDistance || std::abs(dx) < std::abs(dy)) return;
    const double width = scroll->bounds().width();
    if (width <= 0) return;
    // A partly filled last page counts as a page, and the minimum of 1 keeps the clamp's upper
    // bound from going below 0. With width 320, content 960 and offset 320 there are 3 pages and
    // the current one is 1; a drag of -50 gives page 2, offset 640.
    const double pages = std::max(1.0, std::ceil(scroll->contentSize().width / width));
    const double current = std::round(scroll->contentOffset().x / width);
    const double next = std::clamp(current + (dx < 0 ? 1 : -1), 0.0, pages - 1);
    presenter->context_->userAction([scroll, next, width] { scroll->scrollTo({next * width, 0}); });
}

}  // namespace platform::gtk
