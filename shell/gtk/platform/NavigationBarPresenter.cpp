/*
 * Redraws the bar only when what it shows has changed. Each update() boils the bar down to a
 * string, compares it with the one last built and, on a difference, gives the GtkCenterBox new
 * start, centre and end children. A click on the back button goes through the context to the bar's
 * navigation stack, so the model pops first and the widgets follow in a later pass.
 */
#include "gtk/platform/NavigationBarPresenter.h"

#include <cmath>

#include "gtk/platform/BarButtonFactory.h"
#include "gtk/platform/WidgetColors.h"
#include "platform/Application.h"
#include "platform/screen/NavigationBar.h"
#include "platform/screen/NavigationController.h"

namespace platform::gtk {
namespace {

// Back buttons whose titles the appearance moves far off the bar show the arrow alone.
bool backTitlesShown() {
    // Both offsets must stay within 100, bounds excluded: (0, -60) keeps the titles, while (-1000,
    // 0) or exactly 100 hides them.
    const Point offset = Application::sharedApplication().appearance().backButtonTitlePositionAdjustment;
    return std::abs(offset.x) < 100 && std::abs(offset.y) < 100;
}

GtkWidget* itemBox(const NavigationItem::Items& items, PresenterContext& context) {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    for (const auto& item : items) gtk_box_append(GTK_BOX(box), BarButtonFactory::itemButton(item, context));
    return box;
}

}  // namespace

// Data of one back button's click handler. The bar is held weakly, so that a button does not keep
// its view alive; the context is a plain pointer and must outlive the button.
struct NavigationBarPresenter::Back {
    std::weak_ptr<View> bar;
    PresenterContext* context;
};

NavigationBarPresenter::NavigationBarPresenter() : bar_(gtk_center_box_new()) {
    gtk_widget_add_css_class(bar_.get(), "trakko-navigation-bar");
}

// Always yields a colour: the bar's tint, else the view's own background, else a near-white.
std::optional<Color> NavigationBarPresenter::background(const View& view) const {
    const auto& bar = static_cast<const NavigationBar&>(view);
    if (bar.barTintColor()) return bar.barTintColor();
    return view.backgroundColor() ? view.backgroundColor() : Color{0.98, 0.98, 0.98, 1};
}

// A bar titled "Map" with the back title "List", no items and no colours gives "back:List|Map||".
// A change that leaves this string as it was does not rebuild the bar.
std::string NavigationBarPresenter::signatureOf(const NavigationBar& bar) const {
    std::string signature = bar.showsBackButton() ? "back:" + bar.backButtonTitle() : "noback";
    if (auto top = bar.topItem()) {
        signature += "|" + top->title();
        // The L and R marks make an item that moves from one side to the other count as a change.
        for (const auto& item : top->leftBarButtonItems()) signature += "|L" + BarButtonFactory::signatureOf(*item);
        for (const auto& item : top->rightBarButtonItems()) signature += "|R" + BarButtonFactory::signatureOf(*item);
    }
    const auto tint = bar.tintColor();
    const auto titleColor = Application::sharedApplication().appearance().navigationBarTitleTextColor;
    signature += "|" + (tint ? tint->description() : std::string()) + "|" +
                 (titleColor ? titleColor->description() : std::string());
    return signature;
}

void NavigationBarPresenter::update(View& view, PresenterContext& context) {
    auto& bar = static_cast<NavigationBar&>(view);
    const std::string signature = signatureOf(bar);
    // The first update builds in any case: shown_ starts empty, and a signature has at least
    // "noback||".
    if (signature == shown_) return;
    shown_ = signature;
    build(bar, context);
}

void NavigationBarPresenter::build(NavigationBar& bar, PresenterContext& context) {
    GtkCenterBox* box = GTK_CENTER_BOX(bar_.get());
    auto top = bar.topItem();
    GtkWidget* start = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    if (bar.showsBackButton()) {
        GtkWidget* back = BarButtonFactory::backButton(bar.backButtonTitle(), backTitlesShown(), context);
        // The closure owns the Back and deletes it when the handler goes, which happens with the
        // button on the next build.
        g_signal_connect_data(
            back, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                auto* target = static_cast<Back*>(data);
                auto barView = target->bar.lock();
                if (!barView) return;
                // The action captures the stack's shared pointer, which keeps the stack alive
                // while it pops. A bar that belongs to no stack ignores the click.
                if (auto stack = target->context->navigationControllerOfBar(*barView))
                    target->context->userAction([stack] { stack->popViewControllerAnimated(true); });
            }),
            new Back{bar.weak_from_this(), &context}, [](gpointer data, GClosure*) { delete static_cast<Back*>(data); },
            GConnectFlags(0));
        gtk_box_append(GTK_BOX(start), back);
    }
    if (top) gtk_box_append(GTK_BOX(start), itemBox(top->leftBarButtonItems(), context));
    gtk_center_box_set_start_widget(box, start);

    GtkWidget* title = gtk_label_new(top ? top->title().c_str() : "");
    gtk_widget_add_css_class(title, "title");
    gtk_label_set_ellipsize(GTK_LABEL(title), PANGO_ELLIPSIZE_END);
    gtk_center_box_set_center_widget(box, title);
    // Without a top item the null takes away the end box of the item shown before.
    gtk_center_box_set_end_widget(box, top ? itemBox(top->rightBarButtonItems(), context) : nullptr);

    // One foreground for the bar: its buttons and back arrow in its tint, else in its title's
    // colour, so that they look alike on every screen.
    const auto titleColor = Application::sharedApplication().appearance().navigationBarTitleTextColor;
    const auto foreground = bar.tintColor() ? bar.tintColor() : titleColor;
    // The title prefers its own colour and the buttons prefer the tint: with a blue tint and a
    // white title colour the title is white and the buttons blue. If just one is set, both use it.
    WidgetColors::setForeground(title, titleColor ? titleColor : bar.tintColor());
    WidgetColors::setForegroundDeep(start, foreground);
    if (GtkWidget* end = gtk_center_box_get_end_widget(box)) WidgetColors::setForegroundDeep(end, foreground);
}

}  // namespace platform::gtk
