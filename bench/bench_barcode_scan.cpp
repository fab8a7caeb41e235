// The scanner's costs per 1280 × 720 camera frame: zbar decoding a clear and a blurred parcel
// label (and a frame without one), configured as the scanner screen configures it; and the
// main thread's share of a frame when the decoding runs on the reader's worker (the window's
// way), which must leave most of a 30 fps frame (33 ms) free.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/camera/BarcodeReaderView.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/ImageScanner.h"
#include "platform/camera/StillImageCamera.h"
#include "support/TestEnvironment.h"
#include "support/TestPictureSet.h"

namespace {

platform::GreyImage picture(const std::string& name) {
    for (auto& candidate : TestPictureSet::pictures()) {
        if (candidate.name == name) return std::move(candidate.image);
    }
    return {};
}

void configure(platform::ImageScanner& scanner) {
    scanner.setConfig(platform::ImageScanner::allSymbologies, platform::ImageScanner::configEnable, 0);
    scanner.setConfig(platform::ImageScanner::code128, platform::ImageScanner::configEnable, 1);
    scanner.setConfig(platform::ImageScanner::code39, platform::ImageScanner::configEnable, 1);
}

void decode(benchmark::State& state, const std::string& name, bool expectCode) {
    const platform::GreyImage frame = picture(name);
    platform::ImageScanner scanner;
    configure(scanner);
    for (auto _ : state) {
        const auto symbols = scanner.scan(frame);
        if (symbols.empty() == expectCode) state.SkipWithError("the frame did not decode as expected");
        benchmark::DoNotOptimize(symbols);
    }
    state.counters["pixels"] = frame.width * frame.height;
}

void zbarDecodeClearLabel(benchmark::State& state) { decode(state, "code128", true); }
void zbarDecodeBlurredLabel(benchmark::State& state) { decode(state, "code128-blurred", true); }
void zbarDecodeFrameWithoutCode(benchmark::State& state) { decode(state, "ean13", false); }
BENCHMARK(zbarDecodeClearLabel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(zbarDecodeBlurredLabel)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(zbarDecodeFrameWithoutCode)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One frame through the main queue: the camera's delivery, the reader showing it and handing
// it to the worker, and the results the worker posted back meanwhile.
void readerMainThreadPerFrame(benchmark::State& state) {
    testing_support::TestEnvironment test;
    auto camera = std::make_shared<platform::StillImageCamera>(test.queue());
    platform::Cameras::current().install(camera, true);
    camera->setAuthorizationStatus(platform::CameraAuthorization::authorized);
    camera->showStillImage(std::make_shared<platform::GreyImage>(picture("ean13")));
    auto reader = std::make_shared<platform::BarcodeReaderView>();
    configure(reader->scanner());
    reader->start();
    for (auto _ : state) test.queue().advance(platform::StillImageCamera::frameInterval);
    state.counters["decoded"] = benchmark::Counter(static_cast<double>(reader->framesDecoded()));
    reader->stop();
}
BENCHMARK(readerMainThreadPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
