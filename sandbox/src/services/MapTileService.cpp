/*
 * Answers map tile requests with PNGs painted on demand and kept in one in-memory cache. The
 * numbers of the path are parsed and checked against the tiling first, so a tile outside it is
 * neither painted nor cached.
 */
#include "services/MapTileService.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

#include "http/Reply.h"
#include "tiles/TilePainter.h"

namespace sandbox {
namespace {

using Method = Router::Method;
using TileKey = std::tuple<int, int, int>;

constexpr std::size_t kCachedTiles = 1024;

// Drawn tiles, kept since a map asks for the same ones again as it pans.
class TileCache {
  public:
    // The mutex is free while a tile is painted, so a slow one holds up no other request. Shared
    // ownership keeps an image alive for its reader even if another thread clears the map.
    std::shared_ptr<const std::string> png(const TileKey& key) {
        {
            std::lock_guard lock(mutex_);
            if (const auto found = tiles_.find(key); found != tiles_.end()) return found->second;
        }
        const auto [zoom, x, y] = key;
        auto drawn = std::make_shared<const std::string>(encodePng(TilePainter::paint(zoom, x, y)));
        // Two threads that miss the same key both paint it; emplace keeps the first image and the
        // second caller still returns its own.
        std::lock_guard lock(mutex_);
        // With 1024 tiles held, the next insertion empties the map and starts again from one.
        if (tiles_.size() >= kCachedTiles) tiles_.clear();
        tiles_.emplace(key, drawn);
        return drawn;
    }

  private:
    std::mutex mutex_;
    std::map<TileKey, std::shared_ptr<const std::string>> tiles_;
};

// A tile number of at most 7 digits (the route admits digits only).
std::optional<int> tileNumber(const std::string& digits) {
    // The length limit keeps std::stoi from throwing on a long run of digits.
    if (digits.empty() || digits.size() > 7) return std::nullopt;
    return std::stoi(digits);
}

void serveTile(TileCache& cache, const httplib::Request& req, httplib::Response& res) {
    const auto zoom = tileNumber(req.matches[1].str());
    const auto x = tileNumber(req.matches[2].str());
    const auto y = tileNumber(req.matches[3].str());
    if (!zoom || !x || !y || !TilePainter::exists(*zoom, *x, *y)) {
        replyError(res, 404, "not_found", "not_found", "No such tile");
        return;
    }
    const auto png = cache.png({*zoom, *x, *y});
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(*png, "image/png");
}

}  // namespace

void addMapTileService(Router& router) {
    // The handler's copy of the pointer keeps the cache alive after this function returns.
    auto cache = std::make_shared<TileCache>();
    router.onUnrecorded(Method::Get, "/tiles/([0-9]+)/([0-9]+)/([0-9]+)\\.png",
                        [cache](const auto& req, auto& res) { serveTile(*cache, req, res); });
}

}  // namespace sandbox
