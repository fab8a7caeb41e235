/*
 * Shows a model map in a libshumate widget and sends the user's taps back to the model. update()
 * copies tiles, pins, callout, user location and visible rectangle in that order, and each step
 * compares with what it last showed so that unchanged parts, and the user's own panning, are left
 * alone. Taps do not change the widgets directly: they run as user actions on the model, and a
 * later update shows the outcome. Callbacks that may outlast the presenter carry a life token and
 * return once it has expired.
 */
#include "gtk/platform/MapPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gtk/platform/ImageSource.h"
#include "gtk/platform/MapTileSource.h"
#include "platform/map/MapAnnotation.h"
#include "platform/map/MapView.h"
#include "platform/net/Error.h"

namespace platform::gtk {
namespace {

constexpr int pinWidth = 30;
constexpr int pinHeight = 40;
// Limits both the viewport's own zooming and the zoom computed in showVisibleRect.
constexpr double maximumZoom = 19;
// How far the open callout reaches above its pin's tip and to each side of it.
constexpr double calloutReach = pinHeight + 64;
constexpr double calloutHalfWidth = 130;

// Two halves of equal height, the content in the upper one: the marker's centre, where
// libshumate puts the location, is the bottom of the content (a pin's tip).
GtkWidget* standingOnItsPoint(GtkWidget* content) {
    GtkWidget* halves = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // Both halves take the height of the taller one. A pin 40 high makes a box 80 high with its
    // centre at 40, right at the tip; when the callout opens, the lower half grows along and the
    // tip stays put.
    gtk_box_set_homogeneous(GTK_BOX(halves), TRUE);
    gtk_widget_set_valign(content, GTK_ALIGN_END);
    gtk_box_append(GTK_BOX(halves), content);
    gtk_box_append(GTK_BOX(halves), gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
    gtk_widget_set_can_target(halves, TRUE);
    return halves;
}

std::string coordinateText(const LocationCoordinate2D& coordinate) {
    char text[64];
    // Seven decimals is about a centimetre on the ground. The text is used for comparing, so a
    // smaller move does not rebuild the pins.
    std::snprintf(text, sizeof text, "%.7f,%.7f", coordinate.latitude, coordinate.longitude);
    return text;
}

Error tileError(const std::string& reason) {
    Error error;
    error.domain = MapView::errorDomain;
    error.code = MapView::serverFailureError;
    error.description = "The map could not be loaded";
    error.failureReason = reason;
    return error;
}

}  // namespace

MapPresenter::MapPresenter() : map_(GTK_WIDGET(shumate_simple_map_new())) {
    auto* simple = SHUMATE_SIMPLE_MAP(map_.get());
    ShumateViewport* viewport = shumate_simple_map_get_viewport(simple);
    shumate_viewport_set_max_zoom_level(viewport, static_cast<guint>(maximumZoom));
    shumate_simple_map_set_show_zoom_buttons(simple, FALSE);
    // A phone's map shows neither compass nor scale; its lower edge lies under the tab bar.
    gtk_widget_set_visible(GTK_WIDGET(shumate_simple_map_get_compass(simple)), FALSE);
    gtk_widget_set_visible(GTK_WIDGET(shumate_simple_map_get_scale(simple)), FALSE);
    gtk_widget_add_css_class(map_.get(), "trakko-map");
    // The layers start with floating references. Owning one here lets raiseMarkers take a layer
    // out of the map and put it back without destroying it.
    pinLayer_ = SHUMATE_MARKER_LAYER(g_object_ref_sink(shumate_marker_layer_new_full(viewport, GTK_SELECTION_SINGLE)));
    userLayer_ = SHUMATE_MARKER_LAYER(g_object_ref_sink(shumate_marker_layer_new_full(viewport, GTK_SELECTION_NONE)));
    raiseMarkers();
    // A tap on the map itself (not on a pin or a callout, which take their clicks) closes
    // the open callout, as on a phone.
    GtkGesture* click = gtk_gesture_click_new();
    g_signal_connect(click, "released", G_CALLBACK(+[](GtkGestureClick*, int, double, double, gpointer self) {
                         auto* presenter = static_cast<MapPresenter*>(self);
                         auto map = presenter->model_.lock();
                         auto open = map ? map->calloutAnnotation() : nullptr;
                         if (open && presenter->context_)
                             presenter->context_->userAction([map, open] { map->deselectAnnotation(open, true); });
                     }),
                     this);
    // The widget takes over the gesture, so there is nothing to release later.
    gtk_widget_add_controller(map_.get(), GTK_EVENT_CONTROLLER(click));
}

MapPresenter::~MapPresenter() {
    // Must come first: pin taps, detail taps and tile failures test this token before they touch
    // the presenter.
    life_.end();
    g_object_unref(pinLayer_);
    g_object_unref(userLayer_);
}

// The marker layers over the tiles: a new map source's layer goes on top of the map's layers.
void MapPresenter::raiseMarkers() {
    auto* simple = SHUMATE_SIMPLE_MAP(map_.get());
    // The layer added last lies on top, so pins cover the user's dot.
    for (ShumateMarkerLayer* layer : {userLayer_, pinLayer_}) {
        // A layer that already has a parent has to be removed before it can be added again; on the
        // call from the constructor neither has one.
        if (gtk_widget_get_parent(GTK_WIDGET(layer))) shumate_simple_map_remove_overlay_layer(simple, SHUMATE_LAYER(layer));
        shumate_simple_map_add_overlay_layer(simple, SHUMATE_LAYER(layer));
    }
}

// The model and context are stored first because makePin and the tap handlers read them. Pins come
// before the callout, since rebuilding them forgets which callout is open. The visible rectangle
// comes last, so a changed one wins over a move made by bringIntoView.
void MapPresenter::update(View& view, PresenterContext& context) {
    auto& map = static_cast<MapView&>(view);
    model_ = std::static_pointer_cast<MapView>(map.shared_from_this());
    context_ = &context;
    useTiles(context.mapTileTemplate());
    showPins(map);
    showCallout(map);
    showUserLocation(map);
    showVisibleRect(map);
}

void MapPresenter::useTiles(const std::string& addressTemplate) {
    // An empty template keeps the current source, and an unchanged one avoids replacing the source
    // on every update.
    if (addressTemplate == tileTemplate_ || addressTemplate.empty()) return;
    tileTemplate_ = addressTemplate;
    const auto alive = life_.token();
    ShumateMapSource* source = MapTileSource::create(addressTemplate, [this, alive](const std::string& reason) {
        // Tile failures can arrive after the presenter is gone, so the token is tested before
        // model_ is read.
        if (alive.expired()) return;
        if (auto map = model_.lock()) map->failLoadingMap(tileError(reason));
    });
    shumate_simple_map_set_map_source(SHUMATE_SIMPLE_MAP(map_.get()), source);
    // The map holds its own reference to the source, so the one from create is released.
    g_object_unref(source);
    raiseMarkers();
}

// Writes everything a pin shows into one signature: the annotation's address, coordinate, title
// and image name. One difference, such as a pin moved by 0.001 degrees, rebuilds all the markers.
// The detail button is not part of the signature.
void MapPresenter::showPins(MapView& map) {
    std::string signature;
    std::vector<std::shared_ptr<MapAnnotation>> shown;
    for (const auto& annotation : map.annotations()) {
        // The user's location is an annotation too, but showUserLocation draws it on its own
        // layer.
        if (std::dynamic_pointer_cast<UserLocationAnnotation>(annotation)) continue;
        const auto view = map.viewForAnnotation(*annotation);
        char identity[32];
        std::snprintf(identity, sizeof identity, "%p", static_cast<const void*>(annotation.get()));
        signature += std::string(identity) + coordinateText(annotation->coordinate()) + annotation->title() +
                     (view ? view->image().name : std::string()) + ';';
        shown.push_back(annotation);
    }
    // Returning here keeps the existing markers and any open callout as they are.
    if (signature == pinsShown_) return;
    pinsShown_ = signature;
    shumate_marker_layer_remove_all(pinLayer_);
    // The pins hold plain pointers to widgets that the layer has just let go, so they are dropped
    // together with the markers.
    pins_.clear();
    // The new markers start with hidden callouts; forgetting the old one makes the showCallout
    // that follows open it again.
    calloutShown_ = nullptr;
    for (const auto& annotation : shown) {
        Pin pin = makePin(map, annotation);
        shumate_marker_layer_add_marker(pinLayer_, pin.marker);
        pins_.push_back(pin);
    }
}

// Stacks a hidden callout over a button with the pin's picture and hangs the stack on a marker at
// the annotation's coordinate. The returned marker and callout are borrowed pointers, valid while
// the marker stays in the layer. context_ must already be set.
MapPresenter::Pin MapPresenter::makePin(MapView& map, const std::shared_ptr<MapAnnotation>& annotation) {
    const auto view = map.viewForAnnotation(*annotation);
    GtkWidget* picture = view ? context_->images().widgetFor(view->image(), pinHeight) : nullptr;
    if (!picture) picture = gtk_image_new_from_icon_name("mark-location-symbolic");
    gtk_widget_set_size_request(picture, pinWidth, pinHeight);
    GtkWidget* button = gtk_button_new();
    gtk_button_set_child(GTK_BUTTON(button), picture);
    gtk_widget_add_css_class(button, "trakko-pin");
    gtk_widget_set_halign(button, GTK_ALIGN_CENTER);
    // The button holds just a picture, so assistive tools get the title as its name.
    gtk_accessible_update_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL, annotation->title().c_str(), -1);
    // Data for one pin's click handler. The annotation is held weakly, so a marker does not keep
    // alive an annotation the model has dropped.
    struct Tap {
        MapPresenter* presenter;
        AliveGuard::Token alive;
        std::weak_ptr<MapAnnotation> annotation;
    };
    g_signal_connect_data(button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                              auto* tap = static_cast<Tap*>(data);
                              auto annotation = tap->annotation.lock();
                              // The token is tested before the presenter pointer is used, and an
                              // annotation that no longer exists makes the tap do nothing.
                              if (!tap->alive.expired() && annotation) tap->presenter->tapped(annotation);
                          }),
                          new Tap{this, life_.token(), annotation}, [](gpointer data, GClosure*) { delete static_cast<Tap*>(data); },
                          GConnectFlags(0));
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* callout = makeCallout(annotation->title(), view && view->hasDetailDisclosure());
    // A hidden widget takes no room, so a closed pin's marker is no larger than its button needs.
    gtk_widget_set_visible(callout, FALSE);
    gtk_box_append(GTK_BOX(column), callout);
    gtk_box_append(GTK_BOX(column), button);
    ShumateMarker* marker = shumate_marker_new();
    shumate_marker_set_child(marker, standingOnItsPoint(column));
    const LocationCoordinate2D at = annotation->coordinate();
    shumate_location_set_location(SHUMATE_LOCATION(marker), at.latitude, at.longitude);
    return {annotation, marker, callout};
}

// The callout's bubble in the look of a popover: the title, the detail button on its right,
// and the arrow down to the pin.
GtkWidget* MapPresenter::makeCallout(const std::string& title, bool detailButton) {
    GtkWidget* bubble = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_add_css_class(bubble, "trakko-callout");
    GtkWidget* label = gtk_label_new(title.c_str());
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    // Longer titles are cut with an ellipsis at about 24 characters.
    gtk_label_set_max_width_chars(GTK_LABEL(label), 24);
    gtk_widget_add_css_class(label, "heading");
    gtk_box_append(GTK_BOX(bubble), label);
    if (detailButton) {
        GtkWidget* detail = gtk_button_new_from_icon_name("go-next-symbolic");
        gtk_widget_add_css_class(detail, "circular");
        gtk_widget_add_css_class(detail, "trakko-callout-detail");
        gtk_accessible_update_property(GTK_ACCESSIBLE(detail), GTK_ACCESSIBLE_PROPERTY_LABEL, "Details", -1);
        // Carries no annotation: the handler only tells the map that its callout's accessory was
        // tapped.
        struct Tap {
            MapPresenter* presenter;
            AliveGuard::Token alive;
        };
        g_signal_connect_data(detail, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                                  auto* tap = static_cast<Tap*>(data);
                                  if (tap->alive.expired()) return;
                                  auto map = tap->presenter->model_.lock();
                                  if (map && tap->presenter->context_)
                                      tap->presenter->context_->userAction([map] { map->userTapCalloutAccessory(); });
                              }),
                              new Tap{this, life_.token()}, [](gpointer data, GClosure*) { delete static_cast<Tap*>(data); },
                              GConnectFlags(0));
        gtk_box_append(GTK_BOX(bubble), detail);
    }
    GtkWidget* arrow = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_add_css_class(arrow, "trakko-callout-arrow");
    gtk_widget_set_halign(arrow, GTK_ALIGN_CENTER);
    GtkWidget* callout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_halign(callout, GTK_ALIGN_CENTER);
    gtk_box_append(GTK_BOX(callout), bubble);
    gtk_box_append(GTK_BOX(callout), arrow);
    // The map's own tap (closing the callout) does not see taps on the callout.
    GtkGesture* swallow = gtk_gesture_click_new();
    // Bubbling runs from the innermost widget outwards, so the detail button gets a press first,
    // then this gesture, and the map last. Claiming the sequence here keeps the map's gesture from
    // completing its click.
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(swallow), GTK_PHASE_BUBBLE);
    g_signal_connect(swallow, "pressed", G_CALLBACK(+[](GtkGestureClick* gesture, int, double, double, gpointer) {
                         gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
                     }),
                     nullptr);
    gtk_widget_add_controller(bubble, GTK_EVENT_CONTROLLER(swallow));
    return callout;
}

// Only tells the model; the callout appears when a later update finds that calloutAnnotation has
// changed.
void MapPresenter::tapped(const std::shared_ptr<MapAnnotation>& annotation) {
    auto map = model_.lock();
    if (map && context_) context_->userAction([map, annotation] { map->userTapAnnotation(annotation); });
}

void MapPresenter::showCallout(MapView& map) {
    const auto open = map.calloutAnnotation();
    // The stored pointer is compared and never followed, so it does not matter if that annotation
    // has since been destroyed.
    if (open.get() == calloutShown_) return;
    calloutShown_ = open.get();
    for (auto& pin : pins_) {
        // The test of open is needed: with no callout open, a pin whose annotation has expired
        // would otherwise compare null with null and show its bubble.
        const bool shows = open && pin.annotation.lock() == open;
        gtk_widget_set_visible(pin.callout, shows);
        if (!shows) continue;
        // The open callout is drawn over the other pins.
        g_object_ref(pin.marker);
        // Removal drops the layer's reference, which could destroy the marker; the extra reference
        // taken just before carries it over to the new place at the end of the layer.
        shumate_marker_layer_remove_marker(pinLayer_, pin.marker);
        shumate_marker_layer_add_marker(pinLayer_, pin.marker);
        g_object_unref(pin.marker);
        bringIntoView(pin.marker);
    }
}

// Moves the map (as a phone's map does) so that the callout above the pin is inside it.
void MapPresenter::bringIntoView(ShumateMarker* marker) {
    ShumateViewport* viewport = shumate_simple_map_get_viewport(SHUMATE_SIMPLE_MAP(map_.get()));
    GtkWidget* map = GTK_WIDGET(shumate_simple_map_get_map(SHUMATE_SIMPLE_MAP(map_.get())));
    const double width = gtk_widget_get_width(map);
    const double height = gtk_widget_get_height(map);
    // Before its first layout the map has no size to measure against, so it is not moved.
    if (width <= 0 || height <= 0) return;
    double x = 0;
    double y = 0;
    shumate_viewport_location_to_widget_coords(viewport, map, shumate_location_get_latitude(SHUMATE_LOCATION(marker)),
                                               shumate_location_get_longitude(SHUMATE_LOCATION(marker)), &x, &y);
    // The offset by which the view must shift so that the pin stands at least 130 from either
    // side. In a map 375 wide, a pin at x 50 gives -80 and ends at 130; one at x 300 gives 55 and
    // ends at 245.
    const double dx = x < calloutHalfWidth ? x - calloutHalfWidth : x > width - calloutHalfWidth ? x - (width - calloutHalfWidth) : 0;
    // Above, the pin needs 104 of room: y 60 gives -44 and ends at 104. Below the edge it is
    // lifted to 8 above it: y 620 in a height of 600 gives 28 and ends at 592.
    const double dy = y < calloutReach ? y - calloutReach : y > height ? y - height + 8 : 0;
    if (dx == 0 && dy == 0) return;
    double latitude = 0;
    double longitude = 0;
    // The viewport's location is the centre of the view, so the point now lying at the centre plus
    // the offset becomes the new centre.
    shumate_viewport_widget_coords_to_location(viewport, map, width / 2 + dx, height / 2 + dy, &latitude, &longitude);
    shumate_location_set_location(SHUMATE_LOCATION(viewport), latitude, longitude);
}

void MapPresenter::showUserLocation(MapView& map) {
    const auto user = map.userLocation();
    if (!user) {
        if (userDot_) shumate_marker_layer_remove_marker(userLayer_, userDot_);
        // The layer held the marker, so the pointer is cleared with it; when a location comes
        // back, a new dot is made.
        userDot_ = nullptr;
        return;
    }
    if (!userDot_) {
        userDot_ = shumate_marker_new();
        GtkWidget* dot = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_widget_add_css_class(dot, "trakko-user-location");
        // Clicks go through the dot to whatever lies beneath it.
        gtk_widget_set_can_target(dot, FALSE);
        shumate_marker_set_child(userDot_, dot);
        shumate_marker_layer_add_marker(userLayer_, userDot_);
    }
    // An existing dot is just moved, so frequent position updates create no widgets.
    const LocationCoordinate2D at = user->coordinate();
    shumate_location_set_location(SHUMATE_LOCATION(userDot_), at.latitude, at.longitude);
}

// The rectangle's centre at the zoom where its width (the model gave it the view's aspect
// ratio) fills the view: 2^zoom tiles of 256 pixels span the world of 2^28 map points.
void MapPresenter::showVisibleRect(MapView& map) {
    const MapRect rect = map.visibleMapRect();
    const double width = map.frame().width();
    // An unchanged rectangle and width return early, or each update would undo the user's panning
    // and zooming. A null or empty rectangle, or a view without width, is not recorded, so the
    // next usable one is applied.
    if ((rect == rectShown_ && width == widthShown_) || rect.isNull() || rect.size.width <= 0 || width <= 0) return;
    rectShown_ = rect;
    widthShown_ = width;
    // A view 512 wide showing 2^18 map points gives log2(512 * 2^28 / 256 / 2^18) = 11. The whole
    // world in a view 128 wide would give -1, which the clamp raises to 0.
    const double zoom = std::clamp(std::log2(width * mapWorldSize / 256 / rect.size.width), 0.0, maximumZoom);
    const LocationCoordinate2D centre = coordinateForMapPoint(rect.center());
    ShumateViewport* viewport = shumate_simple_map_get_viewport(SHUMATE_SIMPLE_MAP(map_.get()));
    shumate_viewport_set_zoom_level(viewport, zoom);
    shumate_location_set_location(SHUMATE_LOCATION(viewport), centre.latitude, centre.longitude);
}

}  // namespace platform::gtk
