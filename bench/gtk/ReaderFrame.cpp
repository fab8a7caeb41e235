// The window's main-thread work for one 1280 × 720 camera frame besides the reader's own: the
// texture the reader view's picture shows (grey expanded to RGB). Not part of ctest.
//
//   bench_gtk_reader_frame
#include <benchmark/benchmark.h>

#include "gtk/platform/ReaderPresenter.h"
#include "platform/camera/GreyImage.h"

namespace {

void readerFrameTexture(benchmark::State& state) {
    const platform::GreyImage frame = platform::GreyImage::filled(1280, 720, 128);
    for (auto _ : state) {
        GdkTexture* texture = platform::gtk::ReaderPresenter::textureOf(frame);
        benchmark::DoNotOptimize(texture);
        g_object_unref(texture);
    }
}
BENCHMARK(readerFrameTexture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
