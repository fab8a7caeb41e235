#include "gtk/platform/MapTileSource.h"

namespace platform::gtk {
namespace {

struct Watch {
    MapTileSource::FailureObserver observer;
    bool failing = false;
};

}  // namespace
}  // namespace platform::gtk

G_BEGIN_DECLS
#define TRAKKO_TYPE_WATCHED_TILES (trakko_watched_tiles_get_type())
G_DECLARE_FINAL_TYPE(TrakkoWatchedTiles, trakko_watched_tiles, TRAKKO, WATCHED_TILES, ShumateDataSource)
G_END_DECLS

struct _TrakkoWatchedTiles {
    ShumateDataSource parent_instance;
    ShumateDataSource* inner;
    platform::gtk::Watch* watch;
};

G_DEFINE_FINAL_TYPE(TrakkoWatchedTiles, trakko_watched_tiles, SHUMATE_TYPE_DATA_SOURCE)

namespace platform::gtk {
namespace {

void innerDone(GObject* inner, GAsyncResult* result, gpointer data) {
    GTask* task = G_TASK(data);
    auto* self = TRAKKO_WATCHED_TILES(g_task_get_source_object(task));
    GError* error = nullptr;
    GBytes* bytes = shumate_data_source_get_tile_data_finish(SHUMATE_DATA_SOURCE(inner), result, &error);
    Watch& watch = *self->watch;
    if (error) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        if (!cancelled && !watch.failing && watch.observer) watch.observer(error->message);
        if (!cancelled) watch.failing = true;
        g_task_return_error(task, error);
    } else {
        watch.failing = false;
        g_task_return_pointer(task, bytes, reinterpret_cast<GDestroyNotify>(g_bytes_unref));
    }
    g_object_unref(task);
}

void getTileDataAsync(ShumateDataSource* source, int x, int y, int zoom, GCancellable* cancellable,
                      GAsyncReadyCallback callback, gpointer data) {
    auto* self = TRAKKO_WATCHED_TILES(source);
    GTask* task = g_task_new(source, cancellable, callback, data);
    shumate_data_source_get_tile_data_async(self->inner, x, y, zoom, cancellable, innerDone, task);
}

GBytes* getTileDataFinish(ShumateDataSource*, GAsyncResult* result, GError** error) {
    return static_cast<GBytes*>(g_task_propagate_pointer(G_TASK(result), error));
}

void finalize(GObject* object) {
    auto* self = TRAKKO_WATCHED_TILES(object);
    g_clear_object(&self->inner);
    delete self->watch;
    G_OBJECT_CLASS(trakko_watched_tiles_parent_class)->finalize(object);
}

}  // namespace
}  // namespace platform::gtk

static void trakko_watched_tiles_class_init(TrakkoWatchedTilesClass* klass) {
    SHUMATE_DATA_SOURCE_CLASS(klass)->get_tile_data_async = platform::gtk::getTileDataAsync;
    SHUMATE_DATA_SOURCE_CLASS(klass)->get_tile_data_finish = platform::gtk::getTileDataFinish;
    G_OBJECT_CLASS(klass)->finalize = platform::gtk::finalize;
}

static void trakko_watched_tiles_init(TrakkoWatchedTiles* self) {
    self->inner = nullptr;
    self->watch = new platform::gtk::Watch();
}

namespace platform::gtk::MapTileSource {

ShumateMapSource* create(const std::string& addressTemplate, FailureObserver observer) {
    auto* watched = TRAKKO_WATCHED_TILES(g_object_new(TRAKKO_TYPE_WATCHED_TILES, nullptr));
    watched->inner = SHUMATE_DATA_SOURCE(shumate_tile_downloader_new(addressTemplate.c_str()));
    watched->watch->observer = std::move(observer);
    // The tiles are the configured server's; the id keeps their cache apart from other maps'.
    const std::string id = "trakko-" + std::to_string(std::hash<std::string>{}(addressTemplate));
    ShumateRasterRenderer* renderer = shumate_raster_renderer_new_full(
        id.c_str(), "Trakko map", "", "", 0, 19, 256, SHUMATE_MAP_PROJECTION_MERCATOR, SHUMATE_DATA_SOURCE(watched));
    g_object_unref(watched);
    return SHUMATE_MAP_SOURCE(renderer);
}

}  // namespace platform::gtk::MapTileSource
