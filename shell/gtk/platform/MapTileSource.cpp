/*
 * Feeds map tiles to libshumate by turning its tile requests into HTTP GETs. A request travels as
 * a GTask: getTileDataAsync builds the address and sends it, fetched turns the answer into bytes
 * or an error, and getTileDataFinish hands that result to the caller. Errors go through failed,
 * which shares the Watch with fetched so that a run of failures reaches the observer once. The
 * Watch must be filled, as create does, before the source is asked for tiles, because the address
 * comes from it.
 */
#include "gtk/platform/MapTileSource.h"

#include <libsoup/soup.h>

namespace platform::gtk {
namespace {

constexpr unsigned timeoutSeconds = 20;

struct Watch {
    std::string addressTemplate;
    MapTileSource::FailureObserver observer;
    // Set by a failure and cleared by the next good tile, so the answers 200, 404, 404, 200, 500
    // tell the observer twice: at the first 404 and at the 500.
    bool failing = false;
};

struct TileRequest {
    int x, y, zoom;
    std::string address;
    SoupMessage* message;
    ~TileRequest() { g_object_unref(message); }
};

void replaceAll(std::string& text, const std::string& field, const std::string& value) {
    for (auto at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size())) text.replace(at, field.size(), value);
}

}  // namespace
}  // namespace platform::gtk

G_BEGIN_DECLS
#define TRAKKO_TYPE_TILE_FETCHER (trakko_tile_fetcher_get_type())
G_DECLARE_FINAL_TYPE(TrakkoTileFetcher, trakko_tile_fetcher, TRAKKO, TILE_FETCHER, ShumateDataSource)
G_END_DECLS

struct _TrakkoTileFetcher {
    ShumateDataSource parent_instance;
    SoupSession* session;
    platform::gtk::Watch* watch;
};

G_DEFINE_FINAL_TYPE(TrakkoTileFetcher, trakko_tile_fetcher, SHUMATE_TYPE_DATA_SOURCE)

namespace platform::gtk {
namespace {

// Takes ownership of the error, so its message is read before g_task_return_error hands it on. A
// cancelled load still reaches the caller as an error but leaves the failing flag as it was.
void failed(TrakkoTileFetcher* self, GTask* task, GError* error) {
    Watch& watch = *self->watch;
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        if (!watch.failing && watch.observer) watch.observer(error->message);
        watch.failing = true;
    }
    g_task_return_error(task, error);
}

void fetched(GObject* session, GAsyncResult* result, gpointer data) {
    GTask* task = G_TASK(data);
    auto* self = TRAKKO_TILE_FETCHER(g_task_get_source_object(task));
    auto* request = static_cast<TileRequest*>(g_task_get_task_data(task));
    GError* error = nullptr;
    GBytes* bytes = soup_session_send_and_read_finish(SOUP_SESSION(session), result, &error);
    const guint status = soup_message_get_status(request->message);
    // To libsoup an answer such as 404 is a completed exchange: error stays null and bytes hold
    // the body. Hence the check of the status, and the release of the bytes below.
    if (!error && status != SOUP_STATUS_OK) {
        error = g_error_new(G_IO_ERROR, G_IO_ERROR_FAILED, "The tile server answered %u for %s", status, request->address.c_str());
    }
    if (error) {
        if (bytes) g_bytes_unref(bytes);
        failed(self, task, error);
    } else {
        self->watch->failing = false;
        // The signal goes out while bytes is still owned here; the next call gives that reference
        // to the task.
        g_signal_emit_by_name(self, "received-data", request->x, request->y, request->zoom, bytes);
        g_task_return_pointer(task, bytes, reinterpret_cast<GDestroyNotify>(g_bytes_unref));
    }
    // Drops the reference from g_task_new, held throughout the request. The task also keeps the
    // source alive, so self and its watch are still there when the answer comes.
    g_object_unref(task);
}

void getTileDataAsync(ShumateDataSource* source, int x, int y, int zoom, GCancellable* cancellable,
                      GAsyncReadyCallback callback, gpointer data) {
    auto* self = TRAKKO_TILE_FETCHER(source);
    GTask* task = g_task_new(source, cancellable, callback, data);
    const std::string address = MapTileSource::tileAddress(self->watch->addressTemplate, x, y, zoom);
    SoupMessage* message = soup_message_new("GET", address.c_str());
    if (!message) {
        failed(self, task, g_error_new(G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, "Not a tile address: %s", address.c_str()));
        g_object_unref(task);
        return;
    }
    g_task_set_task_data(task, new TileRequest{x, y, zoom, address, message}, [](gpointer request) { delete static_cast<TileRequest*>(request); });
    soup_session_send_and_read_async(self->session, message, G_PRIORITY_DEFAULT, cancellable, fetched, task);
}

GBytes* getTileDataFinish(ShumateDataSource*, GAsyncResult* result, GError** error) {
    return static_cast<GBytes*>(g_task_propagate_pointer(G_TASK(result), error));
}

void finalize(GObject* object) {
    auto* self = TRAKKO_TILE_FETCHER(object);
    g_clear_object(&self->session);
    delete self->watch;
    G_OBJECT_CLASS(trakko_tile_fetcher_parent_class)->finalize(object);
}

}  // namespace
}  // namespace platform::gtk

static void trakko_tile_fetcher_class_init(TrakkoTileFetcherClass* klass) {
    SHUMATE_DATA_SOURCE_CLASS(klass)->get_tile_data_async = platform::gtk::getTileDataAsync;
    SHUMATE_DATA_SOURCE_CLASS(klass)->get_tile_data_finish = platform::gtk::getTileDataFinish;
    G_OBJECT_CLASS(klass)->finalize = platform::gtk::finalize;
}

static void trakko_tile_fetcher_init(TrakkoTileFetcher* self) {
    self->session = soup_session_new_with_options("timeout", platform::gtk::timeoutSeconds, "user-agent", "Trakko", nullptr);
    self->watch = new platform::gtk::Watch();
}

namespace platform::gtk::MapTileSource {

// With x 3, y 5 and zoom 4, a template ending in /{z}/{x}/{y}.png gives an address ending in
// /4/3/5.png.
std::string tileAddress(const std::string& addressTemplate, int x, int y, int zoom) {
    std::string address = addressTemplate;
    replaceAll(address, "{z}", std::to_string(zoom));
    replaceAll(address, "{x}", std::to_string(x));
    replaceAll(address, "{y}", std::to_string(y));
    return address;
}

ShumateMapSource* create(const std::string& addressTemplate, FailureObserver observer) {
    auto* fetcher = TRAKKO_TILE_FETCHER(g_object_new(TRAKKO_TYPE_TILE_FETCHER, nullptr));
    fetcher->watch->addressTemplate = addressTemplate;
    fetcher->watch->observer = std::move(observer);
    ShumateRasterRenderer* renderer = shumate_raster_renderer_new_full(
        "trakko-tiles", "Trakko map", "", "", 0, 19, 256, SHUMATE_MAP_PROJECTION_MERCATOR, SHUMATE_DATA_SOURCE(fetcher));
    // The renderer holds the source from here on, so the reference from g_object_new is given up.
    g_object_unref(fetcher);
    return SHUMATE_MAP_SOURCE(renderer);
}

}  // namespace platform::gtk::MapTileSource
