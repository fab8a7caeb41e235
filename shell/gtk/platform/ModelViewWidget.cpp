/*
 * Lays out and paints one view from a State that the setters fill and GTK's allocate and snapshot
 * callbacks read. A setter that changes geometry queues an allocation and one that changes only
 * paint queues a draw, so the screen follows at GTK's next frame. The child pointers in State are
 * borrowed: the widget tree holds the references. State's order is also made the sibling order, so
 * that what is drawn on top is what a click meets first.
 */
#include "gtk/platform/ModelViewWidget.h"

#include <algorithm>

namespace platform::gtk {
namespace {

struct State {
    std::optional<Color> background;
    double cornerRadius = 0;
    double bleedTop = 0;
    double contentRaise = 0;
    GtkWidget* content = nullptr;
    std::vector<ModelViewWidget::Child> children;
    GtkWidget* slid = nullptr;
    double slideDx = 0;
    // Holds a reference of its own, taken in setSlide and dropped there for the next picture or in
    // dispose.
    GdkPaintable* picture = nullptr;
    double pictureDx = 0;
    bool pictureOnTop = false;
    ModelViewWidget::SizeObserver sizeObserver;
    // The size last told to the observer; -1 matches no allocation, so the first one is told.
    int width = -1;
    int height = -1;
};

}  // namespace
}  // namespace platform::gtk

G_BEGIN_DECLS
#define TRAKKO_TYPE_MODEL_VIEW (trakko_model_view_get_type())
G_DECLARE_FINAL_TYPE(TrakkoModelView, trakko_model_view, TRAKKO, MODEL_VIEW, GtkWidget)
G_END_DECLS

struct _TrakkoModelView {
    GtkWidget parent_instance;
    // Allocated apart because GObject zero-fills the instance without running C++ constructors,
    // which the vector and the std::function inside need. It stays until finalize, as dispose may
    // run more than once and reads it.
    platform::gtk::State* state;
};

G_DEFINE_FINAL_TYPE(TrakkoModelView, trakko_model_view, GTK_TYPE_WIDGET)

namespace platform::gtk {
namespace {

State& stateOf(GtkWidget* widget) { return *TRAKKO_MODEL_VIEW(widget)->state; }

// The zero minimum lets a parent allocate whatever size the model decided; -1 means no baseline.
void measure(GtkWidget*, GtkOrientation, int, int* minimum, int* natural, int* minimumBaseline, int* naturalBaseline) {
    *minimum = 0;
    *natural = 0;
    *minimumBaseline = -1;
    *naturalBaseline = -1;
}

// Places a child at a point and size; a child that needs more than the frame gets what it
// needs and is clipped by the views that clip.
void place(GtkWidget* child, double x, double y, double width, double height) {
    int minWidth = 0;
    int minHeight = 0;
    gtk_widget_measure(child, GTK_ORIENTATION_HORIZONTAL, -1, &minWidth, nullptr, nullptr, nullptr);
    // Adding 0.5 before the cut rounds to whole pixels: 99.6 becomes 100 and 100.4 stays 100. A
    // child whose minimum is 40 in a frame 30 wide gets 40.
    const int w = std::max(minWidth, static_cast<int>(width + 0.5));
    // The height is measured for the width just chosen, since wrapped text needs more height when
    // it is narrower.
    gtk_widget_measure(child, GTK_ORIENTATION_VERTICAL, w, &minHeight, nullptr, nullptr, nullptr);
    const int h = std::max(minHeight, static_cast<int>(height + 0.5));
    graphene_point_t origin = GRAPHENE_POINT_INIT(static_cast<float>(x), static_cast<float>(y));
    gtk_widget_allocate(child, w, h, -1, gsk_transform_translate(nullptr, &origin));
}

void sizeAllocate(GtkWidget* widget, int width, int height, int) {
    State& state = stateOf(widget);
    // Raised by 24 in a view 600 high, the content starts at -24 and is 624 high, so its bottom
    // edge stays at 600.
    if (state.content) place(state.content, 0, -state.contentRaise, width, height + state.contentRaise);
    for (const auto& [child, frame] : state.children) {
        // The slide shifts the allocation and not just the drawing, so clicks follow the child.
        const double dx = child == state.slid ? state.slideDx : 0;
        place(child, frame.x() + dx, frame.y(), frame.width(), frame.height());
    }
    // Without an observer no size is recorded, so one set later hears of the next allocation even
    // if the size has not changed.
    if ((width != state.width || height != state.height) && state.sizeObserver) {
        state.width = width;
        state.height = height;
        state.sizeObserver(width, height);
    }
}

// The picture of the screen a transition replaces, at the frame of the child that slides.
void snapshotPicture(State& state, GtkSnapshot* snapshot, const Rect& frame) {
    // pictureDx counts from the child's resting frame, not from where it has slid: with a frame at
    // x 0, slideDx 300 and pictureDx -100, the child is at 300 and the picture at -100.
    graphene_point_t at = GRAPHENE_POINT_INIT(static_cast<float>(frame.x() + state.pictureDx), static_cast<float>(frame.y()));
    gtk_snapshot_save(snapshot);
    gtk_snapshot_translate(snapshot, &at);
    gdk_paintable_snapshot(state.picture, snapshot, frame.width(), frame.height());
    gtk_snapshot_restore(snapshot);
}

void snapshotBackground(State& state, GtkSnapshot* snapshot, int width, int height) {
    if (!state.background || state.background->alpha <= 0) return;
    const Color& c = *state.background;
    GdkRGBA rgba{static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                 static_cast<float>(c.alpha)};
    const auto bleed = static_cast<float>(state.bleedTop);
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(0.f, -bleed, static_cast<float>(width), static_cast<float>(height) + bleed);
    if (state.cornerRadius <= 0) {
        gtk_snapshot_append_color(snapshot, &rgba, &bounds);
        return;
    }
    GskRoundedRect rounded;
    gsk_rounded_rect_init_from_rect(&rounded, &bounds, static_cast<float>(state.cornerRadius));
    // The clip covers the colour alone and is popped before content and children are drawn, so it
    // does not round them. With a bleed, the top corners are rounded at the raised edge.
    gtk_snapshot_push_rounded_clip(snapshot, &rounded);
    gtk_snapshot_append_color(snapshot, &rgba, &bounds);
    gtk_snapshot_pop(snapshot);
}

void snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
    State& state = stateOf(widget);
    snapshotBackground(state, snapshot, gtk_widget_get_width(widget), gtk_widget_get_height(widget));
    if (state.content) gtk_widget_snapshot_child(widget, state.content, snapshot);
    for (const auto& [child, frame] : state.children) {
        // The picture is drawn next to its child inside the loop, so earlier siblings stay below
        // both and later ones above both.
        const bool slid = child == state.slid && state.picture != nullptr;
        if (slid && !state.pictureOnTop) snapshotPicture(state, snapshot, frame);
        gtk_widget_snapshot_child(widget, child, snapshot);
        if (slid && state.pictureOnTop) snapshotPicture(state, snapshot, frame);
    }
}

// Pointers are nulled and lists emptied because GObject may dispose twice. The children must be
// unparented here, as GTK expects a widget to have none left when it is finalized.
void dispose(GObject* object) {
    GtkWidget* widget = GTK_WIDGET(object);
    State& state = stateOf(widget);
    if (state.picture) g_object_unref(state.picture);
    state.picture = nullptr;
    while (GtkWidget* child = gtk_widget_get_first_child(widget)) gtk_widget_unparent(child);
    state.children.clear();
    state.content = nullptr;
    G_OBJECT_CLASS(trakko_model_view_parent_class)->dispose(object);
}

void finalize(GObject* object) {
    delete TRAKKO_MODEL_VIEW(object)->state;
    G_OBJECT_CLASS(trakko_model_view_parent_class)->finalize(object);
}

// Keeps the widget's child list (which decides what a click reaches) in drawing order.
void orderChildren(GtkWidget* view) {
    State& state = stateOf(view);
    GtkWidget* previous = nullptr;
    auto keep = [&](GtkWidget* child) {
        // Only a child out of place is moved. Going from A, B to B, A, the null previous puts B
        // first, and A is then already right behind it.
        if (gtk_widget_get_prev_sibling(child) != previous) gtk_widget_insert_after(child, view, previous);
        previous = child;
    };
    if (state.content) keep(state.content);
    for (const auto& entry : state.children) keep(entry.first);
}

}  // namespace
}  // namespace platform::gtk

static void trakko_model_view_class_init(TrakkoModelViewClass* klass) {
    GTK_WIDGET_CLASS(klass)->measure = platform::gtk::measure;
    GTK_WIDGET_CLASS(klass)->size_allocate = platform::gtk::sizeAllocate;
    GTK_WIDGET_CLASS(klass)->snapshot = platform::gtk::snapshot;
    G_OBJECT_CLASS(klass)->dispose = platform::gtk::dispose;
    G_OBJECT_CLASS(klass)->finalize = platform::gtk::finalize;
}

static void trakko_model_view_init(TrakkoModelView* self) { self->state = new platform::gtk::State(); }

namespace platform::gtk {

GtkWidget* ModelViewWidget::create() { return GTK_WIDGET(g_object_new(TRAKKO_TYPE_MODEL_VIEW, nullptr)); }

bool ModelViewWidget::is(GtkWidget* widget) { return widget != nullptr && TRAKKO_IS_MODEL_VIEW(widget); }

void ModelViewWidget::setBackground(GtkWidget* view, std::optional<Color> color, double cornerRadius, double bleedTop) {
    State& state = stateOf(view);
    if (state.background == color && state.cornerRadius == cornerRadius && state.bleedTop == bleedTop) return;
    state.background = color;
    state.cornerRadius = cornerRadius;
    state.bleedTop = bleedTop;
    gtk_widget_queue_draw(view);
}

void ModelViewWidget::setContent(GtkWidget* view, GtkWidget* content) {
    State& state = stateOf(view);
    if (state.content == content) return;
    if (state.content) gtk_widget_unparent(state.content);
    state.content = content;
    if (content) {
        if (GtkWidget* parent = gtk_widget_get_parent(content)) {
            if (ModelViewWidget::is(parent)) {
                State& old = stateOf(parent);
                // Otherwise the former view would go on allocating and drawing a widget that is no
                // longer its child.
                if (old.content == content) old.content = nullptr;
            }
            // Unparenting drops the old parent's reference, so the caller must hold one of its own
            // for the widget to survive the move.
            gtk_widget_unparent(content);
        }
        gtk_widget_set_parent(content, view);
    }
    orderChildren(view);
    gtk_widget_queue_allocate(view);
}

GtkWidget* ModelViewWidget::content(GtkWidget* view) { return stateOf(view).content; }

void ModelViewWidget::setContentRaise(GtkWidget* view, double raise) {
    State& state = stateOf(view);
    if (state.contentRaise == raise) return;
    state.contentRaise = raise;
    gtk_widget_queue_allocate(view);
}

void ModelViewWidget::setChildren(GtkWidget* view, const std::vector<Child>& children) {
    State& state = stateOf(view);
    // An equal list is not enough to return early: a listed widget may have got another parent
    // since, and is then taken back below.
    const bool adopted = std::all_of(children.begin(), children.end(),
                                     [view](const Child& c) { return gtk_widget_get_parent(c.first) == view; });
    if (adopted && children == state.children) return;
    for (const auto& [old, frame] : state.children) {
        const bool stays = std::any_of(children.begin(), children.end(), [&](const Child& c) { return c.first == old; });
        // The parent is checked so that a widget already moved elsewhere is not torn from its new
        // place.
        if (!stays && gtk_widget_get_parent(old) == view) gtk_widget_unparent(old);
        if (!stays && state.slid == old) state.slid = nullptr;
    }
    for (const auto& [child, frame] : children) {
        GtkWidget* parent = gtk_widget_get_parent(child);
        if (parent == view) continue;
        if (parent != nullptr) {
            if (ModelViewWidget::is(parent)) {
                std::erase_if(stateOf(parent).children, [&](const Child& c) { return c.first == child; });
            }
            gtk_widget_unparent(child);
        }
        gtk_widget_set_parent(child, view);
    }
    state.children = children;
    orderChildren(view);
    gtk_widget_queue_allocate(view);
}

void ModelViewWidget::setSlide(GtkWidget* view, GtkWidget* child, double dx, GdkPaintable* picture, double pictureDx,
                               bool pictureOnTop) {
    State& state = stateOf(view);
    state.slid = child;
    state.slideDx = dx;
    if (picture != state.picture) {
        if (picture) g_object_ref(picture);
        if (state.picture) g_object_unref(state.picture);
        state.picture = picture;
    }
    state.pictureDx = pictureDx;
    state.pictureOnTop = pictureOnTop;
    // The allocation moves the child; the draw covers a change to the picture alone.
    gtk_widget_queue_allocate(view);
    gtk_widget_queue_draw(view);
}

void ModelViewWidget::setSizeObserver(GtkWidget* view, SizeObserver observer) {
    stateOf(view).sizeObserver = std::move(observer);
}

}  // namespace platform::gtk
