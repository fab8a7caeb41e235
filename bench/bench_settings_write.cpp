// Main-thread cost of one settings write followed by a synchronise (an atomic file replace
// with fsync), as every SettingsStore write does.
#include <benchmark/benchmark.h>

#include "app/SettingsStore.h"
#include "platform/Environment.h"
#include "BuildPaths.h"

namespace {

void settingsWriteWithSynchronise(benchmark::State& state) {
    platform::Environment::Options options;
    options.resourcesDir = TRAKKO_RESOURCES_DIR;
    platform::Environment environment(std::move(options));
    bool flag = false;
    for (auto _ : state) {
        flag = !flag;
        SettingsStore::rvn_setIsPushActivated(flag);
    }
}
BENCHMARK(settingsWriteWithSynchronise)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
