/*
 * Runs the barcode reader view against a camera that shows a still picture, and checks frames,
 * reads, authorization and torch. The fixture authorizes the camera and attaches a delegate that
 * records what was read. Frames come as the test queue's time is advanced; the view counts them,
 * decodes them and calls the delegate when a code is found. Camera state is shared between views,
 * so several tests check who may stop it. The last test decodes on a worker thread and must wait
 * for the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/BarcodeReaderView.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/StillImageCamera.h"
#include "support/BarcodePictures.h"
#include "support/TestEnvironment.h"
#include "support/TestPictureSet.h"

namespace {

using platform::CameraAuthorization;

struct RecordingDelegate : platform::BarcodeReaderViewDelegate {
    std::vector<std::string> reads;  // the last symbol of each read
    std::function<void()> onRead;
    void readerView(platform::BarcodeReaderView&, const platform::SymbolSet& symbols, const platform::GreyImage&) override {
        // back() needs at least one symbol, so this relies on the view not reporting a frame
        // without a code.
        reads.push_back(symbols.back().data);
        // Called after the read is stored, so a hook that ends the view still leaves its read on
        // record.
        if (onRead) onRead();
    }
};

class BarcodeReaderViewTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the camera is looked up and the reader is made, and
    // destroyed after the reader.
    testing_support::TestEnvironment test;
    // Bound once at the start, so it keeps meaning the headless camera even when a test installs
    // another one.
    platform::StillImageCamera& camera = *platform::Cameras::current().headlessCamera();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<platform::BarcodeReaderView> reader = std::make_shared<platform::BarcodeReaderView>();

    void SetUp() override {
        camera.setAuthorizationStatus(CameraAuthorization::authorized);
        reader->setReaderDelegate(delegate);
    }
    void showCode128() {
        using namespace BarcodePictures;
        camera.showStillImage(std::make_shared<platform::GreyImage>(
            frameWith(barcode(Symbology::code128, TestPictureSet::code128Text, 3))));
    }
};

TEST_F(BarcodeReaderViewTest, framesArriveThirtyTimesASecondAndEachWithACodeIsRead) {
    showCode128();
    reader->start();
    // The first frame is due at the start itself, without any time passing.
    test.queue().runDue();
    EXPECT_EQ(reader->framesShown(), 1);
    test.queue().advance(1.0);
    // One frame at the start and 30 in the second after it make 31.
    EXPECT_EQ(reader->framesShown(), 31);
    // The same code is reported again for each frame; the view doesn't hold back repeats.
    EXPECT_EQ(delegate->reads.size(), 31u);
    EXPECT_EQ(delegate->reads.back(), TestPictureSet::code128Text);
    ASSERT_TRUE(reader->currentFrame());
    EXPECT_EQ(reader->currentFrame()->width, 1280);
}

TEST_F(BarcodeReaderViewTest, sceneWithoutACodeIsShownButNotReported) {
    reader->start();
    test.queue().advance(0.5);
    EXPECT_GT(reader->framesShown(), 10);
    // Each frame shown was decoded too, so the missing reads come from a scene without a code and
    // not from skipped decoding.
    EXPECT_EQ(reader->framesDecoded(), reader->framesShown());
    EXPECT_TRUE(delegate->reads.empty());
}

// One path through the authorization: the state at the start, the state set later, and whether
// frames are expected after that.
struct AuthorizationCase {
    CameraAuthorization before;
    CameraAuthorization answer;
    bool framesAfterAnswer;
};

class ReaderAuthorization : public BarcodeReaderViewTest,
                            public ::testing::WithParamInterface<AuthorizationCase> {};

// Not determined: the start asks and waits; frames come only once the camera is authorized.
TEST_P(ReaderAuthorization, framesFollowTheAuthorization) {
    // Overrides the authorized state that SetUp gave the camera.
    camera.setAuthorizationStatus(GetParam().before);
    showCode128();
    reader->start();
    test.queue().advance(0.5);
    EXPECT_EQ(reader->framesShown(), 0);
    // Only an undetermined state leads to a question; a camera already denied is not asked for
    // again.
    EXPECT_EQ(camera.isAskingForAccess(), GetParam().before == CameraAuthorization::notDetermined);
    // The reader isn't started again, so it has to notice the new state by itself. This also holds
    // for a change from denied to authorized.
    camera.setAuthorizationStatus(GetParam().answer);
    test.queue().advance(0.5);
    EXPECT_EQ(reader->framesShown() > 0, GetParam().framesAfterAnswer);
    EXPECT_EQ(delegate->reads.empty(), !GetParam().framesAfterAnswer);
}

INSTANTIATE_TEST_SUITE_P(States, ReaderAuthorization,
                         ::testing::Values(AuthorizationCase{CameraAuthorization::notDetermined, CameraAuthorization::authorized, true},
                                           AuthorizationCase{CameraAuthorization::notDetermined, CameraAuthorization::denied, false},
                                           AuthorizationCase{CameraAuthorization::denied, CameraAuthorization::denied, false},
                                           AuthorizationCase{CameraAuthorization::denied, CameraAuthorization::authorized, true}));

TEST_F(BarcodeReaderViewTest, revokedAuthorizationStopsTheFrames) {
    reader->start();
    test.queue().advance(0.2);
    // Kept from before the change, as the number of frames must stand still from then on.
    const auto shown = reader->framesShown();
    camera.setAuthorizationStatus(CameraAuthorization::denied);
    test.queue().advance(0.5);
    EXPECT_EQ(reader->framesShown(), shown);
}

TEST_F(BarcodeReaderViewTest, stopEndsTheFramesAndLightsTheTorchOff) {
    reader->start();
    reader->setTorchMode(1);
    EXPECT_EQ(camera.torchMode(), 1);
    test.queue().advance(0.1);
    reader->stop();
    const auto shown = reader->framesShown();
    test.queue().advance(0.5);
    EXPECT_EQ(reader->framesShown(), shown);
    EXPECT_FALSE(camera.isRunning());
    EXPECT_EQ(camera.torchMode(), 0);
}

// The reader ends with its view, and a delegate that lets the view go during a read is safe.
TEST_F(BarcodeReaderViewTest, viewThatGoesDuringAReadStopsTheCamera) {
    showCode128();
    // The fixture holds the view, and this lets go of it while the view is still calling the
    // delegate. The view must not touch itself afterwards unless something else keeps it alive.
    delegate->onRead = [this] { reader.reset(); };
    reader->start();
    test.queue().advance(0.5);
    // Half a second would bring about fifteen frames, so a single read shows that none followed
    // the first.
    EXPECT_EQ(delegate->reads.size(), 1u);
    EXPECT_FALSE(camera.isRunning());
}

// A second reader takes the camera over; the first one ending leaves it to the second.
TEST_F(BarcodeReaderViewTest, newerReaderKeepsTheCameraWhenTheOlderStops) {
    auto second = std::make_shared<platform::BarcodeReaderView>();
    reader->start();
    second->start();
    // The second reader has the camera by now, so this stop must not reach it.
    reader->stop();
    EXPECT_TRUE(camera.isRunning());
    test.queue().advance(0.2);
    EXPECT_GT(second->framesShown(), 0);
}

TEST_F(BarcodeReaderViewTest, torchModeBeforeTheStartIsHandedToTheCamera) {
    reader->setTorchMode(1);
    // The mode is only remembered at this point; the camera gets it at the start.
    EXPECT_EQ(camera.torchMode(), 0);
    reader->start();
    EXPECT_EQ(camera.torchMode(), 1);
}

// A front end's camera decodes on a worker thread; the results still reach the delegate on the
// main thread.
TEST_F(BarcodeReaderViewTest, backgroundDecodingReportsOnTheMainQueue) {
    auto threaded = std::make_shared<platform::StillImageCamera>(test.queue());
    platform::Cameras::current().install(threaded, true);
    using namespace BarcodePictures;
    threaded->showStillImage(std::make_shared<platform::GreyImage>(
        frameWith(barcode(Symbology::ean13, TestPictureSet::ean13Text, 3))));
    // Made after the new camera is installed, so that this reader works with it and not with the
    // headless one.
    auto background = std::make_shared<platform::BarcodeReaderView>();
    background->setReaderDelegate(delegate);
    background->start();
    const bool read = test.queue().runUntil(
        [&] {
            // Decoding takes real time on the worker, but the queue's clock moves only when
            // advanced. The condition therefore steps it by one frame on each check until a read
            // has arrived.
            if (delegate->reads.empty()) test.queue().advance(platform::StillImageCamera::frameInterval);
            return !delegate->reads.empty();
        },
        20);
    ASSERT_TRUE(read);
    EXPECT_EQ(delegate->reads.front(), TestPictureSet::ean13Text);
    EXPECT_TRUE(test.queue().isMainThread());
}

}  // namespace
