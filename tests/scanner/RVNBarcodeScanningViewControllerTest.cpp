/*
 * Runs the barcode screen against still pictures shown to a headless camera. The fixture presents
 * the screen, and each advance of the test queue then moves frames, transitions and the read
 * animation forward by a chosen time. The tests look at the state between those steps: the label
 * and the reader at once, the posted events after the animation, the dismissal last. Two
 * parameterised suites vary the picture and the device layout. A picture meant for the first frame
 * has to be shown before the screen is presented.
 */
#include "scanner/RVNBarcodeScanningViewController.h"

#include <gtest/gtest.h>

#include "app/AppEvents.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/camera/BarcodeReaderView.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/StillImageCamera.h"
#include "platform/screen/BarButtonItem.h"
#include "platform/screen/Button.h"
#include "platform/screen/Label.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "scanner/ScannerTest.h"
#include "support/TestPictureSet.h"

namespace {

using scanner_test::ScannerTest;

// The title names what the next tap does, so torchOn is expected while the torch is off and
// torchOff while it is lit.
constexpr const char* torchOn = "Slå på lommelykt";
constexpr const char* torchOff = "Slå av lommelykt";
// Both strings follow the "category/action/label" form that events() builds. readAction is a
// prefix to which a test adds the label, while closeNoScan is complete and ends in a slash because
// its label is empty.
constexpr const char* readAction = "Skanning/Strekkode lest/";
constexpr const char* closeNoScan = "Skanning/Skanner lukket uten treff/";

// Looks the camera up at each call, so it follows whichever Cameras object is current instead of
// holding on to an earlier one.
platform::StillImageCamera& camera() { return *platform::Cameras::current().headlessCamera(); }

TEST_F(ScannerTest, setUpTitlesTheScreenStartsTheReaderWithTheTorchOffAndReportsTheScreen) {
    auto scanner = presentScanner();
    EXPECT_EQ(scanner->navigationItem().title(), "Skann strekkode");
    EXPECT_EQ(scanner->blitzButton()->title(), torchOn);
    EXPECT_FALSE(scanner->hasScannedBarcode());
    EXPECT_TRUE(scanner->readerView()->isRunning());
    EXPECT_EQ(scanner->readerView()->torchMode(), 0);
    EXPECT_EQ(scanner->view()->backgroundColor(), platform::Color::black());
    EXPECT_EQ(scanner->barcodeLabel()->text(), "Hold strekkoden inne i rammen");
    // Comparing the whole list also catches a screen view that is reported twice.
    EXPECT_EQ(screenViews(), std::vector<std::string>{"Skanner"});
    EXPECT_TRUE(camera().isRunning());
}

// One picture and the text expected from it. The same text is expected on the label and as the
// package ID in both events, and its length in the analytics label.
struct PictureCase {
    const char* picture;
    const char* reported;  // null: nothing
};

class ScannerReads : public ScannerTest, public ::testing::WithParamInterface<PictureCase> {};

// Both events, in order, with the scanner as sender, once the 0.5 s animation has ended; then
// the screen goes; only Code 128 and Code 39 are ever reported.
TEST_P(ScannerReads, aReadPostsBothEventsAfterTheAnimationAndDismisses) {
    showPicture(GetParam().picture);
    // The first frame is read as the screen loads; the presentation takes 0.35 s of the 0.5.
    auto scanner = presentScanner();
    // presentScanner has already used 0.35 s, so this stops at 0.45 s: the code is read and on the
    // label, but the 0.5 s animation is still running and nothing is posted.
    test.queue().advance(0.1);
    // A picture without a reportable code gets two more seconds, so that a late report would still
    // show up. The return is needed because the steps below build strings from the reported text,
    // which is null here.
    if (!GetParam().reported) {
        test.queue().advance(2);
        EXPECT_TRUE(posted.empty());
        EXPECT_FALSE(scanner->hasScannedBarcode());
        EXPECT_TRUE(scannerPresented());
        EXPECT_TRUE(events().empty());
        return;
    }
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(scanner->hasScannedBarcode());
    EXPECT_EQ(scanner->barcodeLabel()->text(), GetParam().reported);
    // Now at 0.55 s, just past the end of the animation.
    test.queue().advance(0.1);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].name, AppEvents::barcodeScanNotification);
    EXPECT_EQ(posted[1].name, AppEvents::barcodeScanInSendeNotification);
    for (const auto& post : posted) {
        // Compares text with text, whereas the sender below is compared by address only.
        EXPECT_EQ(post.packageID, GetParam().reported);
        EXPECT_EQ(post.sender, scanner.get());
    }
    // The dismissal has a transition of its own, which must end before the screen counts as gone.
    test.queue().advance(1);
    EXPECT_FALSE(scannerPresented());
    // size() counts bytes, which equals the expected number of characters as long as the picture
    // texts are plain ASCII.
    const std::string label = "Strekkode-lengde: " + std::to_string(std::string(GetParam().reported).size());
    EXPECT_EQ(events(), std::vector<std::string>{readAction + label});
}

// The picture with two codes expects the Code 128 text alone, and the rotated and dim ones expect
// the same text as the plain picture.
INSTANTIATE_TEST_SUITE_P(Pictures, ScannerReads,
                         ::testing::Values(PictureCase{"code128", TestPictureSet::code128Text},
                                           PictureCase{"code39", TestPictureSet::code39Text},
                                           PictureCase{"two-codes", TestPictureSet::code128Text},
                                           PictureCase{"code128-rotated", TestPictureSet::code128Text},
                                           PictureCase{"code128-dim", TestPictureSet::code128Text},
                                           PictureCase{"ean13", nullptr}, PictureCase{"qr", nullptr}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "code128-rotated" becomes "code128_rotated".
                             std::string name = info.param.picture;
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

// Mended: the reader keeps running after the first read, and at 30 frames a second it reads
// again during the animation; those reads neither post nor dismiss a second time, even when
// the camera meanwhile sees another code.
TEST_F(ScannerTest, readsDuringTheAnimationKeepTheFirstCode) {
    showPicture("code128");
    auto scanner = presentScanner();
    test.queue().advance(0.1);
    ASSERT_TRUE(scanner->hasScannedBarcode());
    // Swapped at 0.45 s, after the first read but before the animation ends, so later frames show
    // a different code.
    showPicture("code39");
    const auto framesBefore = scanner->readerView()->framesDecoded();
    test.queue().advance(0.3);
    // At 30 frames a second, 0.3 s holds about nine frames. Asking for more than five leaves some
    // slack and still proves that the reader went on decoding.
    EXPECT_GT(scanner->readerView()->framesDecoded(), framesBefore + 5);
    EXPECT_EQ(scanner->barcodeLabel()->text(), TestPictureSet::code128Text);
    test.queue().advance(2);
    // One read posts two events, so a second accepted read would make four.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].packageID, TestPictureSet::code128Text);
    EXPECT_EQ(events().size(), 1u);
    EXPECT_FALSE(scannerPresented());
    EXPECT_TRUE(root->isShowing());
}

TEST_F(ScannerTest, theReaderEndsWithTheScreen) {
    showPicture("code128");
    {
        // The block drops the test's own pointer to the screen before the camera is checked. The
        // two seconds inside it cover the read, the animation and the dismissal.
        auto scanner = presentScanner();
        test.queue().advance(2);
    }
    EXPECT_FALSE(camera().isRunning());
}

TEST_F(ScannerTest, torchTitleNamesTheNextTapAndTwoTapsTurnItOff) {
    auto scanner = presentScanner();
    auto torch = scanner->blitzButton();
    ASSERT_TRUE(torch->tap());
    EXPECT_EQ(torch->title(), torchOff);
    EXPECT_EQ(scanner->readerView()->torchMode(), 1);
    // The mode is checked on the camera as well as on the reader view, so a change that stopped at
    // the view would fail.
    EXPECT_EQ(camera().torchMode(), 1);
    ASSERT_TRUE(torch->tap());
    EXPECT_EQ(torch->title(), torchOn);
    EXPECT_EQ(scanner->readerView()->torchMode(), 0);
    EXPECT_EQ(camera().torchMode(), 0);
}

// No picture is shown, so there is nothing to read before the close button is tapped. Comparing
// the whole event list proves that the close was reported a single time and no read was.
TEST_F(ScannerTest, closingWithoutAReadReportsCloseNoScanOnce) {
    auto scanner = presentScanner();
    test.queue().advance(1);
    ASSERT_TRUE(scanner->navigationItem().leftBarButtonItem()->tap());
    test.queue().advance(1);
    EXPECT_FALSE(scannerPresented());
    EXPECT_EQ(events(), std::vector<std::string>{closeNoScan});
    EXPECT_TRUE(posted.empty());
    // Releases the pointer the test still holds, so that the screen can end before the camera is
    // checked.
    scanner.reset();
    EXPECT_FALSE(camera().isRunning()) << "the reader ends with the screen";
}

// The label counts characters: a code with non-ASCII text is not measured in bytes.
TEST_F(ScannerTest, analyticsLabelCarriesTheLengthInCharacters) {
    auto scanner = presentScanner();
    // Hands the read straight to the screen, so no picture with this text is needed. "ÆØÅ123"
    // takes 9 bytes in UTF-8, three letters of two bytes and three digits, but has 6 characters.
    // The queue is not advanced afterwards, so the event has to be sent at the read itself.
    scanner->readerView(*scanner->readerView(), {{128, "ÆØÅ123"}}, {});
    EXPECT_EQ(events(), std::vector<std::string>{std::string(readAction) + "Strekkode-lengde: 6"});
}

TEST_F(ScannerTest, portraitOnlyAlsoForItsNavigationStack) {
    auto scanner = presentScanner();
    EXPECT_EQ(scanner->supportedInterfaceOrientations(), platform::orientationMaskPortrait);
    EXPECT_EQ(scanner->navigationController()->supportedInterfaceOrientations(), platform::orientationMaskPortrait);
    // Upside-down portrait is accepted here although the mask above holds upright portrait alone;
    // the two answers are separate and both are pinned.
    EXPECT_TRUE(scanner->shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation::portraitUpsideDown));
    EXPECT_FALSE(scanner->shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation::landscapeLeft));
    EXPECT_FALSE(window->rotateToInterfaceOrientation(platform::InterfaceOrientation::landscapeLeft));
}

TEST_F(ScannerTest, presentedInLandscapeTheWindowTurnsToPortrait) {
    // The turn to landscape must succeed first, otherwise the portrait check below would pass
    // without the window having turned.
    ASSERT_TRUE(window->rotateToInterfaceOrientation(platform::InterfaceOrientation::landscapeLeft));
    presentScanner();
    EXPECT_EQ(window->interfaceOrientation(), platform::InterfaceOrientation::portrait);
}

// The offset runs from the middle of the view to the centre of the label; positive is below,
// negative above.
struct LayoutCase {
    platform::UserInterfaceIdiom idiom;
    platform::Size window;
    double labelHeight;
    double offsetFromMiddle;
};

class ScannerLayout : public ScannerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ScannerLayout, hintLabelStandsJustOutsideTheAimingFrame) {
    // Must be set before presentScanner, which picks the storyboard by the device kind.
    platform::Environment::current().device().setUserInterfaceIdiom(GetParam().idiom);
    // Replaces the fixture's phone-sized window and its root, since presentScanner presents from
    // whatever root holds.
    window = std::make_shared<platform::Window>(platform::ScreenEnvironment::current(), GetParam().window);
    root = std::make_shared<platform::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto scanner = presentScanner();
    // Frames are read below, so a pending layout pass has to run first.
    scanner->view()->layoutIfNeeded();
    const auto label = scanner->barcodeLabel();
    ASSERT_EQ(label->superview(), scanner->view());
    EXPECT_EQ(label->frame().size, (platform::Size{250, GetParam().labelHeight}));
    EXPECT_DOUBLE_EQ(label->center().x, scanner->view()->bounds().width() / 2);
    EXPECT_DOUBLE_EQ(label->center().y, scanner->view()->bounds().height() / 2 + GetParam().offsetFromMiddle);
    EXPECT_EQ(label->textColor(), platform::Color::fromRGB255(77, 79, 83));
    EXPECT_EQ(scanner->overlayView()->borderWidth(), 2);
    EXPECT_DOUBLE_EQ(scanner->overlayView()->center().y, scanner->view()->bounds().height() / 2);
    const auto aim = scanner->overlayView()->frame();
    const auto hint = label->frame();
    // The hint may lie wholly above or wholly below the frame; an overlap or a touching edge
    // fails.
    EXPECT_TRUE(hint.maxY() < aim.y() || hint.y() > aim.maxY()) << "the hint covers the aiming frame";
}

// The last term of each offset is half the label's height. On the phone the centre is 122 below
// the middle, so the label's top edge is at 122 - 25 = 97. On the pad the centre is 182 above, so
// its bottom edge is 182 - 30 = 152 above.
INSTANTIATE_TEST_SUITE_P(Devices, ScannerLayout,
                         ::testing::Values(LayoutCase{platform::UserInterfaceIdiom::phone, {375, 667}, 50, 85 + 12 + 25},
                                           LayoutCase{platform::UserInterfaceIdiom::pad, {768, 1024}, 60, -(140 + 12 + 30)}));

}  // namespace
