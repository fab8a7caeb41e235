/*
 * Mirrors the model's view tree in GTK widgets. Model events and user actions just queue an idle
 * pass; sync() then lays out the model, walks it from the root, makes or updates a node for each
 * view, drops the nodes the walk did not reach and picks the alert to show. Sizes travel the other
 * way: the root widget's size is stored and given to the model's root view in an idle callback of
 * its own. Both callbacks carry a plain pointer to the renderer, so its destructor removes them.
 */
#include "gtk/platform/ScreenRenderer.h"

#include <algorithm>

#include "gtk/platform/ModelViewWidget.h"
#include "gtk/platform/StyleSheet.h"
#include "gtk/platform/ViewGeometry.h"
#include "gtk/platform/WidgetCapture.h"
#include "gtk/platform/WidgetColors.h"
#include "platform/Application.h"
#include "platform/screen/AlertAction.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationBar.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/View.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"
#include "platform/web/WebView.h"

namespace platform::gtk {
namespace {

AlertLayer::Button::Kind kindOf(AlertAction::Style style) {
    switch (style) {
    case AlertAction::Style::cancel: return AlertLayer::Button::Kind::cancel;
    case AlertAction::Style::destructive: return AlertLayer::Button::Kind::destructive;
    default: return AlertLayer::Button::Kind::normal;
    }
}

AlertLayer::Alert alertOf(const std::shared_ptr<AlertController>& controller) {
    AlertLayer::Alert alert;
    alert.identity = controller.get();
    alert.title = controller->title();
    alert.message = controller->message();
    for (const auto& action : controller->actions()) alert.buttons.push_back({action->title(), kindOf(action->style())});
    // Held weakly, so that the alert layer does not keep a dismissed alert alive; a late tap then
    // does nothing.
    std::weak_ptr<AlertController> weak = controller;
    alert.tap = [weak](std::size_t index) {
        if (auto shown = weak.lock()) shown->tapAction(index);
    };
    return alert;
}

AlertLayer::Alert alertOf(const std::shared_ptr<AlertView>& view) {
    AlertLayer::Alert alert;
    alert.identity = view.get();
    alert.title = view->title();
    alert.message = view->message();
    // Buttons are added in index order with none left out, because the position tapped is passed
    // back as the button's index. With two buttons and cancel index 0, the first is the cancel
    // button and a tap on the second sends 1.
    for (int index = 0; index < view->numberOfButtons(); ++index) {
        const bool cancel = index == view->cancelButtonIndex();
        alert.buttons.push_back(
            {view->buttonTitleAtIndex(index), cancel ? AlertLayer::Button::Kind::cancel : AlertLayer::Button::Kind::normal});
    }
    for (int index = 0; index < view->numberOfTextFields(); ++index) {
        const auto field = view->textFieldAtIndex(index);
        // Typed text goes straight to the model's field as a user's input, as long as the field
        // still exists.
        std::weak_ptr<TextField> weakField = field;
        alert.fields.push_back({field->placeholder(), field->text(), [weakField](const std::string& text) {
                                    if (auto typed = weakField.lock()) typed->userType(text);
                                }});
    }
    std::weak_ptr<AlertView> weak = view;
    alert.tap = [weak](std::size_t index) {
        if (auto shown = weak.lock()) shown->tapButtonAtIndex(static_cast<int>(index));
    };
    return alert;
}

}  // namespace

ScreenRenderer::ScreenRenderer(ScreenEnvironment& screens, std::filesystem::path imagesDirectory)
    : screens_(screens), images_(std::move(imagesDirectory)), overlay_(gtk_overlay_new()) {
    StyleSheet::install();
    // The alerts are an overlay child, so they lie above the screens, which become the overlay's
    // main child.
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay_.get()), alerts_.widget());
    gtk_widget_set_overflow(overlay_.get(), GTK_OVERFLOW_HIDDEN);
}

ScreenRenderer::~ScreenRenderer() {
    // Ends the token first, so that a size callback arriving during the teardown no longer reaches
    // this object.
    life_.end();
    if (idle_) g_source_remove(idle_);
    if (resizeIdle_) g_source_remove(resizeIdle_);
    // Transitions go before the nodes, since their destructors still clear the slide on the
    // container widgets.
    transitions_.clear();
    gtk_overlay_set_child(GTK_OVERLAY(overlay_.get()), nullptr);
    nodes_.clear();
}

// ---- Model events

void ScreenRenderer::subviewAdded(View& parent, View&, std::size_t) {
    // Remembered as the tree to draw when there is no key window.
    lastRoot_ = parent.rootView();
    scheduleSync();
}

void ScreenRenderer::subviewRemoved(View& parent, View&) {
    lastRoot_ = parent.rootView();
    scheduleSync();
}

void ScreenRenderer::propertyChanged(View& view, ViewProperty) {
    lastRoot_ = view.rootView();
    scheduleSync();
}

void ScreenRenderer::scheduleSync() {
    // A burst of model changes shares one pass.
    if (idle_ != 0) return;
    // Runs after a waiting window size (plain high idle) and ahead of GDK's redraw (high idle plus
    // 20), so that the next frame shows the new state.
    idle_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE + 5,
                            [](gpointer self) -> gboolean {
                                auto* renderer = static_cast<ScreenRenderer*>(self);
                                // Cleared before the pass, so that changes made during it can
                                // queue another.
                                renderer->idle_ = 0;
                                renderer->sync();
                                return G_SOURCE_REMOVE;
                            },
                            this, nullptr);
}

void ScreenRenderer::userAction(const std::function<void()>& action) {
    action();
    // Queued even if the action changed no view property, since it may have changed the screens
    // alone.
    scheduleSync();
}

std::shared_ptr<NavigationController> ScreenRenderer::navigationControllerOfBar(const View& bar) const {
    return lookup_.stackOfBar(bar.id());
}

// ---- The pass

std::shared_ptr<View> ScreenRenderer::rootView() const {
    if (Window* window = screens_.keyWindow()) return window->view();
    return lastRoot_.lock();
}

void ScreenRenderer::sync() {
    // Layout and presenters can lead back here in mid-pass; a nested call returns at once and
    // leaves the running walk intact.
    if (syncing_) return;
    syncing_ = true;
    // Nodes reached in this pass take this number, and prune() drops those with an older one.
    ++pass_;
    StyleSheet::useTint(Application::sharedApplication().appearance().alertTintColor);
    // Needed before the walk, in which bars and containers look up their stacks.
    lookup_.refresh(screens_.keyWindow());
    if (auto root = rootView()) {
        // Laid out first, so that the walk reads settled frames.
        root->layoutIfNeeded();
        GtkWidget* widget = visit(*root);
        if (widget != rootWidget_) {
            rootWidget_ = widget;
            gtk_overlay_set_child(GTK_OVERLAY(overlay_.get()), widget);
            // The observer captures a plain pointer to this object; the token tells it whether the
            // renderer still lives.
            const auto alive = life_.token();
            ModelViewWidget::setSizeObserver(widget, [this, alive](int width, int height) {
                if (!alive.expired()) windowResized(width, height);
            });
        }
    }
    // Comes after the root is in place and the children are set, when widgets that are no longer
    // used can go.
    prune();
    showAlert();
    syncing_ = false;
}

// A view keeps its widget and presenter from pass to pass, found by its id. Views that have no
// presenter are drawn by their look and children alone.
ScreenRenderer::Node& ScreenRenderer::nodeFor(View& view) {
    Node& node = nodes_[view.id()];
    if (!node.widget) {
        node.view = view.weak_from_this();
        node.widget = std::make_unique<OwnedWidget>(ModelViewWidget::create());
        node.presenter = ViewPresenter::forView(view);
    }
    return node;
}

GtkWidget* ScreenRenderer::visit(View& view) {
    Node& node = nodeFor(view);
    node.pass = pass_;
    GtkWidget* widget = node.widget->get();
    if (node.presenter) {
        node.presenter->update(view, *this);
        ModelViewWidget::setContent(widget, node.presenter->widget());
    }
    applyLook(view, node);
    // Takes the widget, not the node, because visiting the children can add nodes to the map.
    layChildren(view, widget);
    return widget;
}

void ScreenRenderer::applyLook(View& view, Node& node) {
    GtkWidget* widget = node.widget->get();
    // Where a presenter exists its answer counts, even if it is no colour at all.
    const auto background = node.presenter ? node.presenter->background(view) : view.backgroundColor();
    // The window has no status bar: a navigation bar just below its strip runs its colour up
    // under it, as on a phone, and a page there (no bar above it) starts at the top instead.
    double bleed = 0;
    const bool bar = dynamic_cast<NavigationBar*>(&view) != nullptr;
    if (bar || dynamic_cast<WebView*>(&view)) {
        const double top = originInWindow(view).y;
        // With a strip 20 high, a bar or page at 20 gets a bleed of 20; one at 0 or below the
        // strip gets none.
        if (top > 0 && top <= ViewController::statusBarHeight) bleed = top;
    }
    // A bar extends its colour upward by the bleed, while a web page has its content raised by it,
    // so each view uses just one of the two.
    ModelViewWidget::setBackground(widget, background, view.cornerRadius(), bar ? bleed : 0);
    ModelViewWidget::setContentRaise(widget, bar ? 0 : bleed);
    ModelViewWidget::setBorder(widget, view.borderWidth(), view.borderColor());
    gtk_widget_set_overflow(widget, view.clipsToBounds() ? GTK_OVERFLOW_HIDDEN : GTK_OVERFLOW_VISIBLE);
    gtk_widget_set_visible(widget, !view.isHidden());
    gtk_widget_set_opacity(widget, std::clamp(view.alpha(), 0.0, 1.0));
    gtk_widget_set_can_target(widget, view.isUserInteractionEnabled());
    // A control on a tinted header takes the look for controls on colour.
    if (WidgetColors::liesOnDarkColor(view)) gtk_widget_add_css_class(widget, "trakko-on-color");
    else gtk_widget_remove_css_class(widget, "trakko-on-color");
    if (!view.accessibilityLabel().empty()) {
        gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       view.accessibilityLabel().c_str(), -1);
    }
}

void ScreenRenderer::layChildren(View& view, GtkWidget* widget) {
    // The bounds' origin is the scroll offset: a child at y 300 in a view scrolled by 120 is
    // placed at 180.
    const Point scroll = view.bounds().origin;
    std::vector<ModelViewWidget::Child> children;
    for (const auto& subview : view.subviews()) {
        GtkWidget* child = visit(*subview);
        Rect frame = subview->frame();
        frame.origin = {frame.x() - scroll.x, frame.y() - scroll.y};
        children.emplace_back(child, frame);
    }
    // Must run before the new children are set: the outgoing screen can be pictured only while it
    // is still in this container and mapped.
    followStack(view, widget, children);
    ModelViewWidget::setChildren(widget, children);
}

// A navigation stack whose top screen changed slides the new one in (or the old one out).
void ScreenRenderer::followStack(View& container, GtkWidget* widget, const std::vector<ModelViewWidget::Child>& children) {
    auto stack = lookup_.stackOfContainer(container.id());
    if (!stack) return;
    auto top = stack->topViewController();
    const auto& topView = top ? top->viewIfLoaded() : nullptr;
    StackTop now{topView ? topView->id() : 0, stack->viewControllers().size()};
    StackTop before = stacks_[container.id()];
    // Recorded even when no slide follows, so that the next pass compares with the latest state.
    stacks_[container.id()] = now;
    // No slide for a stack seen for the first time, an unchanged top or a top without a loaded
    // view.
    if (before.topViewId == 0 || now.topViewId == before.topViewId || !topView) return;
    auto incoming = nodes_.find(now.topViewId);
    auto outgoing = nodes_.find(before.topViewId);
    // The outgoing node still exists here, as pruning waits until the walk is over.
    if (incoming == nodes_.end() || outgoing == nodes_.end()) return;
    GtkWidget* outgoingWidget = outgoing->second.widget->get();
    const bool stillShown = gtk_widget_get_parent(outgoingWidget) == widget && gtk_widget_get_mapped(outgoingWidget);
    const bool incomingListed = std::any_of(children.begin(), children.end(), [&](const ModelViewWidget::Child& c) {
        return c.first == incoming->second.widget->get();
    });
    if (!stillShown || !incomingListed) return;
    GdkPaintable* live = gtk_widget_paintable_new(outgoingWidget);
    // A still image is needed, because the live paintable follows the widget, which is about to
    // leave the container.
    GdkPaintable* picture = gdk_paintable_get_current_image(live);
    g_object_unref(live);
    // The old transition is destroyed first. Its destructor clears the container's slide, so a
    // plain assignment would build the new slide and then wipe it.
    transitions_.erase(container.id());
    // The depth gives the direction: from 3 screens to 2 is a pop, while 2 to 3, or a top replaced
    // at the same depth, slides in as a push.
    transitions_[container.id()] = std::make_unique<NavigationTransition>(
        widget, incoming->second.widget->get(), picture, now.depth >= before.depth, screens_.transitionDuration());
    g_object_unref(picture);
}

// Drops the nodes not reached in this pass. Each widget is taken from its parent first, since the
// parent's reference would otherwise keep it alive and in place.
void ScreenRenderer::prune() {
    for (auto it = nodes_.begin(); it != nodes_.end();) {
        if (it->second.pass == pass_) {
            ++it;
            continue;
        }
        GtkWidget* widget = it->second.widget->get();
        if (GtkWidget* parent = gtk_widget_get_parent(widget)) {
            if (ModelViewWidget::is(parent)) {
                // Left by a parent that was itself dropped: take it out of that parent's list.
                gtk_widget_unparent(widget);
            } else if (GTK_IS_OVERLAY(parent)) {
                gtk_overlay_set_child(GTK_OVERLAY(parent), nullptr);
                // Forgotten, so that the next root is installed even if its widget gets the same
                // address.
                if (rootWidget_ == widget) rootWidget_ = nullptr;
            }
        }
        // Stacks and transitions are keyed by the container's view id, the same id as its node, so
        // they go with it.
        stacks_.erase(it->first);
        transitions_.erase(it->first);
        it = nodes_.erase(it);
    }
}

GtkWidget* ScreenRenderer::widgetOf(const View& view) const {
    auto found = nodes_.find(view.id());
    return found == nodes_.end() ? nullptr : found->second.widget->get();
}

// ---- Alerts

void ScreenRenderer::showAlert() {
    // The alert presented last shows; alert views show when no alert is presented.
    const auto tint = Application::sharedApplication().appearance().alertTintColor;
    // Walks backwards to find the latest alert, skipping those that have died since the lookup was
    // refreshed.
    for (auto it = lookup_.alerts().rbegin(); it != lookup_.alerts().rend(); ++it) {
        if (auto controller = it->lock()) {
            AlertLayer::Alert alert = alertOf(controller);
            alert.tint = tint;
            alerts_.show(&alert);
            return;
        }
    }
    const auto& views = screens_.visibleAlertViews();
    if (!views.empty()) {
        AlertLayer::Alert alert = alertOf(views.back());
        alert.tint = tint;
        alerts_.show(&alert);
        return;
    }
    // Null tells the layer that no alert is left.
    alerts_.show(nullptr);
}

// ---- Size and pictures

void ScreenRenderer::windowResized(int width, int height) {
    // Applied after GTK's allocation: the model's change lays the widgets out again.
    windowSize_ = {static_cast<double>(width), static_cast<double>(height)};
    // The size is stored before this test, so several allocations in a row end in one change with
    // the last size.
    if (resizeIdle_ != 0) return;
    resizeIdle_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE,
                                  [](gpointer self) -> gboolean {
                                      auto* renderer = static_cast<ScreenRenderer*>(self);
                                      renderer->resizeIdle_ = 0;
                                      renderer->applyWindowSize();
                                      return G_SOURCE_REMOVE;
                                  },
                                  this, nullptr);
}

void ScreenRenderer::applyWindowSize() {
    auto root = rootView();
    // An equal size stops the round trip in which a model change lays out the widgets, which
    // report their size again. A width of zero or less is ignored.
    if (!root || root->frame().size == windowSize_ || windowSize_.width <= 0) return;
    root->setFrame({{0, 0}, windowSize_});
    root->layoutIfNeeded();
}

// Runs a pass at once, so that the picture includes changes still waiting for the idle callback. A
// view outside the drawn tree has no widget and gives no picture.
std::optional<PixelBuffer> ScreenRenderer::capture(const View& view, double scale) {
    sync();
    GtkWidget* widget = widgetOf(view);
    return widget ? WidgetCapture::capture(widget, scale) : std::nullopt;
}

}  // namespace platform::gtk
