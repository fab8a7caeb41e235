// The window's camera through real GStreamer pipelines: a still picture comes out of the
// appsink as the same grey frame, on the main thread, about 30 times a second.
#include <thread>

#include <gtest/gtest.h>

#include "gtk/platform/GStreamerCamera.h"
#include "gtk/platform/MainLoopSource.h"
#include "platform/camera/BarcodeReaderView.h"
#include "platform/camera/Cameras.h"
#include "platform/Environment.h"
#include "support/BarcodePictures.h"
#include "support/TestPictureSet.h"

namespace {

using platform::GreyImage;

// The pipelines deliver frames in real time, so the environment runs on the real clock as well.
platform::Environment::Options realClock() {
    platform::Environment::Options options;
    options.clock = std::make_shared<platform::RealClock>();
    return options;
}

// The member order matters: the queue belongs to the environment, and the loop and the camera are
// built on that queue. Destruction runs the other way, so camera and loop are gone before the
// environment.
class GStreamerCameraTest : public testing::Test {
protected:
    platform::Environment environment{realClock()};
    platform::MainQueue& queue = environment.mainQueue();
    platform::gtk::MainLoopSource loop{queue};
    platform::gtk::GStreamerCamera camera{queue};

    // Authorized from the start, so only the test about denial has to change it.
    void SetUp() override { camera.setAuthorizationStatus(platform::CameraAuthorization::authorized); }
    std::vector<std::shared_ptr<const GreyImage>> frames;
    std::vector<bool> onMainThread;

    void startRecording() {
        // Both lists grow in the same call, giving one thread entry for each frame.
        camera.start([this](std::shared_ptr<const GreyImage> frame) {
            onMainThread.push_back(queue.isMainThread());
            frames.push_back(std::move(frame));
        });
    }
    bool waitForFrames(std::size_t count) {
        // Frames reach the callback while the loop is being iterated, so a plain sleep would not
        // do here. False means the limit passed first.
        return loop.iterateUntil([&] { return frames.size() >= count; }, 20);
    }
};

// An odd width: GStreamer pads GRAY8 rows, the frame must not carry the padding.
TEST_F(GStreamerCameraTest, stillPictureArrivesUnchangedOnTheMainThread) {
    // Rows of GRAY8 are padded to a multiple of four, so 321 pixels take 324 bytes and three of
    // them must be dropped from each row.
    GreyImage picture = BarcodePictures::scene(321, 97);
    // Neighbouring pixels differ by 7 modulo 256, and the second row starts at 321 * 7 = 2247,
    // which is 199. A row shifted by padding would not match.
    for (std::size_t index = 0; index < picture.pixels.size(); ++index) picture.pixels[index] = static_cast<std::uint8_t>(index * 7);
    camera.showStillImage(std::make_shared<GreyImage>(picture));
    startRecording();
    // The last of at least three frames is compared, so a picture that changed while being
    // repeated would be noticed.
    ASSERT_TRUE(waitForFrames(3));
    EXPECT_EQ(camera.sourceName(), "still");
    EXPECT_EQ(frames.back()->width, 321);
    EXPECT_EQ(frames.back()->height, 97);
    EXPECT_EQ(frames.back()->pixels, picture.pixels);
    for (bool main : onMainThread) EXPECT_TRUE(main);
}

TEST_F(GStreamerCameraTest, framesComeAtAboutThirtyASecond) {
    camera.showStillImage(std::make_shared<GreyImage>(BarcodePictures::scene(64, 48)));
    startRecording();
    ASSERT_TRUE(waitForFrames(1));
    const auto start = std::chrono::steady_clock::now();
    // Counted from what has arrived by now, which may be more than the one frame waited for.
    const std::size_t first = frames.size();
    ASSERT_TRUE(waitForFrames(first + 15));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Fifteen frames at 30 a second take about 0.5 seconds; 0.3 leaves room for frames that were
    // already under way. Only too fast a pace fails here.
    EXPECT_GT(seconds, 0.3) << "imagefreeze is paced by the clock, not run flat out";
}

// Without a picture the machine's camera; this machine has none, so the still scene.
TEST_F(GStreamerCameraTest, withoutACameraTheSceneWithoutACodeIsShown) {
    if (platform::gtk::GStreamerCamera::machineHasCamera()) GTEST_SKIP() << "this machine has a camera";
    startRecording();
    ASSERT_TRUE(waitForFrames(1));
    // The size tells the built-in scene apart, as the test supplies no picture.
    EXPECT_EQ(frames.back()->width, 640);
    EXPECT_EQ(frames.back()->height, 480);
}

TEST_F(GStreamerCameraTest, deniedCameraDeliversNothingUntilAuthorized) {
    camera.setAuthorizationStatus(platform::CameraAuthorization::denied);
    camera.showStillImage(std::make_shared<GreyImage>(BarcodePictures::scene(64, 48)));
    startRecording();
    // The condition is never met, so the loop runs for the full time, long enough for about nine
    // frames if the camera were delivering.
    loop.iterateUntil([] { return false; }, 0.3);
    EXPECT_TRUE(frames.empty());
    // No second start is needed: the recording asked for while denied begins once access is given.
    camera.setAuthorizationStatus(platform::CameraAuthorization::authorized);
    EXPECT_TRUE(waitForFrames(1));
}

TEST_F(GStreamerCameraTest, stopEndsTheFramesAndTheTorchIsANoOp) {
    camera.showStillImage(std::make_shared<GreyImage>(BarcodePictures::scene(64, 48)));
    startRecording();
    ASSERT_TRUE(waitForFrames(1));
    camera.setTorchMode(1);
    EXPECT_FALSE(camera.hasTorch());
    // The mode is remembered although there is no torch to switch.
    EXPECT_EQ(camera.torchMode(), 1);
    camera.stop();
    // Taken right after the stop, so a frame still waiting in the queue and delivered later would
    // fail the comparison.
    const std::size_t count = frames.size();
    loop.iterateUntil([] { return false; }, 0.3);
    EXPECT_EQ(frames.size(), count);
    EXPECT_TRUE(camera.sourceName().empty());
}

// The reader view decodes the camera's frames on its worker and reports on the main thread.
TEST(GStreamerReader, readerViewReadsTheCodeOfTheStillPicture) {
    platform::Environment environment(realClock());
    platform::gtk::MainLoopSource loop(environment.mainQueue());
    auto camera = std::make_shared<platform::gtk::GStreamerCamera>(environment.mainQueue());
    platform::Cameras::current().install(camera, true);
    camera->setAuthorizationStatus(platform::CameraAuthorization::authorized);
    for (const auto& picture : TestPictureSet::pictures()) {
        // The loop picks a single picture from the set; the others are passed over.
        if (picture.name == "code39") camera->showStillImage(std::make_shared<GreyImage>(picture.image));
    }
    struct Delegate : platform::BarcodeReaderViewDelegate {
        std::vector<std::string> reads;
        void readerView(platform::BarcodeReaderView&, const platform::SymbolSet& symbols, const GreyImage&) override {
            reads.push_back(symbols.back().data);
        }
    };
    auto delegate = std::make_shared<Delegate>();
    auto reader = std::make_shared<platform::BarcodeReaderView>();
    reader->setReaderDelegate(delegate);
    reader->start();
    // Decoding runs beside the main loop, which has to be iterated for the result to be reported.
    ASSERT_TRUE(loop.iterateUntil([&] { return !delegate->reads.empty(); }, 20));
    EXPECT_EQ(delegate->reads.front(), TestPictureSet::code39Text);
    reader->stop();
    // Stopping the reader has to stop the camera it started, not just the decoding.
    EXPECT_FALSE(camera->isRunning());
}

}  // namespace
