// Applying one 50-point answer of the pickup-point service as the finder does: the records and
// their annotations, the pins on the map with their views, the zoom, the sort by distance and
// the list's rows.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "pickup/PickupPointPins.h"
#include "pickup/PickupPointResults.h"
#include "pickup/RVNNearestPickupPointMapTableViewDataSource.h"
#include "platform/Environment.h"
#include "platform/map/MapView.h"
#include "platform/screen/TableView.h"
#include "BuildPaths.h"

namespace {

// Takes one service answer through a complete update of a map and its list, from JSON to table
// cells. The answer is built once; each iteration turns it into annotations, exchanges them for
// those on the map, zooms, and hands a sorted set to the list's data source before the table
// reloads. Map, delegate, data source and table live across iterations, so from the second pass on
// each one replaces the results of the pass before.
nlohmann::json fiftyPoints() {
    nlohmann::json points = nlohmann::json::array();
    for (int i = 0; i < 50; ++i) {
        // 37 and 50 share no factor, so the whole kilometres run through 0 to 49 once each, out of
        // order: the first points get 0.0, 37.1, 24.2 and 11.3, which gives the sort real work.
        // Distance and latitude are texts while longitude is a number, so both forms are read.
        points.push_back({{"id", std::to_string(100001 + i)}, {"name", "Kiwi " + std::to_string(i)}, {"countryCode", "NO"},
                          {"address", "Storgata " + std::to_string(i)}, {"visitingAddress", "STORGATA " + std::to_string(i)},
                          {"city", "Oslo"}, {"distanceInKm", std::to_string((i * 37) % 50) + "." + std::to_string(i % 10)},
                          {"latitude", std::to_string(59.9 + i * 0.001)}, {"longitude", 10.75 + i * 0.001},
                          {"openingHoursNorwegian", "Man-Fre: 08-20, Lør: 09-18"}});
    }
    return {{"pickupPoint", points}};
}

class Pins : public platform::MapViewDelegate {
public:
    std::shared_ptr<platform::MapAnnotationView> mapViewViewForAnnotation(platform::MapView& map,
                                                                          const std::shared_ptr<platform::MapAnnotation>& annotation) override {
        return PickupPointPins::viewForAnnotation(map, annotation);
    }
};

void applyFiftyPointAnswer(benchmark::State& state) {
    platform::Environment::Options options;
    options.resourcesDir = TRAKKO_RESOURCES_DIR;
    platform::Environment environment(std::move(options));
    const nlohmann::json answer = fiftyPoints();
    auto pins = std::make_shared<Pins>();
    platform::MapView map(platform::Rect{0, 0, 375, 559});
    // Set before any annotation is added, so the delegate is in place for the first pass too.
    map.setDelegate(pins);
    auto list = std::make_shared<RVNNearestPickupPointMapTableViewDataSource>();
    platform::TableView table;
    table.setDataSource(list);
    for (auto _ : state) {
        const PickupPointAnnotations annotations = PickupPointResults::fromAnswer(answer);
        // Nothing to remove on the first pass; later it keeps the map at 50 annotations instead of
        // growing by 50 each time.
        map.removeAnnotations(map.annotations());
        map.addAnnotations({annotations.begin(), annotations.end()});
        PickupPointPins::zoomToAnnotations(map, 100.1, 25);
        // Assigned before the reload, so the table reads this pass's points.
        list->currentShowingPickupPoints = PickupPointResults::sortedByDistance(annotations);
        table.reloadData();
        // Asks for every row's cell, not just as many as would fit on a screen.
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) benchmark::DoNotOptimize(table.cellForRowAtIndexPath({0, row}));
    }
}
BENCHMARK(applyFiftyPointAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
