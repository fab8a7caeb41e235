// Storing and looking up cookies in a store that already holds N: cookies set by one site
// (held to the per-site limit, so every insertion also evicts) and by N distinct sites (held
// to the total limit), and the Cookie header of one request among them.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Clock.h"
#include "platform/net/CookieStore.h"

namespace {

platform::Url siteUrl(long site) { return *platform::Url::parse("https://www.site" + std::to_string(site) + ".example/a"); }

void fill(platform::CookieStore& store, long count, bool oneSite) {
    for (long i = 0; i < count; ++i) {
        store.storeSetCookie({"c" + std::to_string(i) + "=value; Path=/"}, siteUrl(oneSite ? 0 : i));
    }
}

void insertion(benchmark::State& state, bool oneSite) {
    const long count = state.range(0);
    for (auto _ : state) {
        platform::VirtualClock clock;
        platform::CookieStore store(clock);
        fill(store, count, oneSite);
        benchmark::DoNotOptimize(store.allCookies().size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void lookup(benchmark::State& state, bool oneSite) {
    platform::VirtualClock clock;
    platform::CookieStore store(clock);
    fill(store, state.range(0), oneSite);
    const auto url = siteUrl(oneSite ? 0 : state.range(0) - 1);
    for (auto _ : state) benchmark::DoNotOptimize(store.cookieHeaderFor(url));
    const auto header = store.cookieHeaderFor(url);
    state.counters["headerBytes"] = static_cast<double>(header ? header->size() : 0);
}

void insertFromOneSite(benchmark::State& state) { insertion(state, true); }
void insertFromDistinctSites(benchmark::State& state) { insertion(state, false); }
void lookupOneSite(benchmark::State& state) { lookup(state, true); }
void lookupAmongDistinctSites(benchmark::State& state) { lookup(state, false); }

}  // namespace

BENCHMARK(insertFromOneSite)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);
BENCHMARK(insertFromDistinctSites)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);
BENCHMARK(lookupOneSite)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(lookupAmongDistinctSites)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMicrosecond);
