#pragma once

#include <memory>
#include <string>
#include <vector>

#include <shumate/shumate.h>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"
#include "platform/AliveGuard.h"
#include "platform/location/Location.h"
#include "platform/map/MapGeometry.h"

namespace platform {
class MapAnnotation;
class MapView;
}  // namespace platform

namespace platform::gtk {

// A map view as a libshumate map: the raster tiles of the renderer's tile address, a marker
// per annotation (its view's pin image, its point at the pin's tip), the callout of the
// selected annotation as a bubble above its pin with the title and the detail button, the
// device as a dot, and the model's visible rectangle as the map's centre and zoom. Tapping a
// pin, the detail button or the map around a callout are the user's taps on the model; tiles
// that fail to load are the model's loading failure.
class MapPresenter final : public ViewPresenter {
public:
    MapPresenter();
    ~MapPresenter() override;
    GtkWidget* widget() const override { return map_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    struct Pin {
        std::weak_ptr<MapAnnotation> annotation;
        ShumateMarker* marker = nullptr;
        GtkWidget* callout = nullptr;
    };

    void useTiles(const std::string& addressTemplate);
    void raiseMarkers();
    void showPins(MapView& map);
    void showCallout(MapView& map);
    void showUserLocation(MapView& map);
    void showVisibleRect(MapView& map);
    void bringIntoView(ShumateMarker* marker);
    Pin makePin(MapView& map, const std::shared_ptr<MapAnnotation>& annotation);
    GtkWidget* makeCallout(const std::string& title, bool detailButton);
    void tapped(const std::shared_ptr<MapAnnotation>& annotation);

    OwnedWidget map_;
    ShumateMarkerLayer* pinLayer_ = nullptr;
    ShumateMarkerLayer* userLayer_ = nullptr;
    ShumateMarker* userDot_ = nullptr;
    std::string tileTemplate_;
    std::string pinsShown_;
    std::vector<Pin> pins_;
    MapAnnotation* calloutShown_ = nullptr;
    MapRect rectShown_ = MapRect::null();
    double widthShown_ = 0;
    std::weak_ptr<MapView> model_;
    PresenterContext* context_ = nullptr;
    AliveGuard life_;
};

}  // namespace platform::gtk
