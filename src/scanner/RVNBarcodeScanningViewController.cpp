/*
 * Runs the barcode scanner screen from camera start to the posted result. loadView takes the views
 * from ScannerLayout and wires the buttons, then viewDidLoad starts the reader, limits its
 * symbologies and adds the hint and the aiming frame. The first read that holds a symbol sets
 * hasScannedBarcode_, shows the text in the hint label and, once the animation ends, posts the
 * text and dismisses the screen. That flag also blocks later reads and tells viewWillDisappear
 * whether the screen closed without a scan.
 */
#include "scanner/RVNBarcodeScanningViewController.h"

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "platform/StringFormat.h"
#include "platform/camera/BarcodeReaderView.h"
#include "platform/camera/ImageScanner.h"
#include "platform/screen/Button.h"
#include "platform/screen/Label.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Window.h"
#include "scanner/ScannerLayout.h"
#include "services/DebugLog.h"

namespace {

// Characters, not bytes: the length the label reports.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so "Aé" has three bytes but
    // counts as 2.
    for (const unsigned char byte : text) count += (byte & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

RVNBarcodeScanningViewController::RVNBarcodeScanningViewController() = default;

// Needs a shared_ptr that already owns the screen: shared_from_this throws when called from the
// constructor, which is why the wiring waits for loadView.
std::shared_ptr<RVNBarcodeScanningViewController> RVNBarcodeScanningViewController::self() {
    return std::static_pointer_cast<RVNBarcodeScanningViewController>(shared_from_this());
}

void RVNBarcodeScanningViewController::loadView() {
    const auto layout = ScannerLayout::make();
    setView(layout.view);
    readerView_ = layout.readerView;
    blitzButton_ = layout.blitzButton;
    // The actions hold the screen weakly; a strong pointer would form a cycle, as the screen owns
    // the views that keep these actions.
    const std::weak_ptr<RVNBarcodeScanningViewController> weak = self();
    layout.blitzButton->addAction([weak](platform::Button&) {
        if (auto screen = weak.lock()) screen->blitzButtonTapped();
    });
    navigationItem().setLeftBarButtonItem(ScannerLayout::closeButton([weak] {
        if (auto screen = weak.lock()) screen->cancelButtonTapped();
    }));
}

void RVNBarcodeScanningViewController::viewDidLoad() {
    RVNTrackedViewController::viewDidLoad();
    hasScannedBarcode_ = false;
    navigationItem().setTitle(localizedString(titleKey));
    if (auto button = blitzButton()) button->setTitle(localizedString(torchOnKey));
    RVN_DLOG("RVNBarcodeScanningViewController viewDidLoad");
    rvn_setAnalyticsScreenNameWithKey(screenNameKey);
    // Makes the stack ask this screen for its orientations, see
    // navigationControllerSupportedInterfaceOrientations.
    if (auto stack = navigationController()) stack->setDelegate(self());
    platform::Window::attemptRotationToDeviceOrientation();
    // readerView_ comes from loadView and is used without a check, so that must have run first.
    readerView_->setReaderDelegate(self());
    readerView_->start();
    // Torch off, matching the button title set above, which offers to turn it on.
    readerView_->setTorchMode(0);
    view()->setBackgroundColor(platform::Color::black());
    configureReader();
    buildHintLabel();
    buildOverlayView();
}

// Every symbology off, then Code 128 and Code 39 on: nothing else is ever reported.
void RVNBarcodeScanningViewController::configureReader() {
    using platform::ImageScanner;
    auto& scanner = readerView_->scanner();
    // This has to come first: it covers all symbologies and would switch off the two enabled
    // below.
    scanner.setConfig(ImageScanner::allSymbologies, ImageScanner::configEnable, 0);
    scanner.setConfig(ImageScanner::code128, ImageScanner::configEnable, 1);
    scanner.setConfig(ImageScanner::code39, ImageScanner::configEnable, 1);
}

void RVNBarcodeScanningViewController::buildHintLabel() {
    barcodeLabel_ = ScannerLayout::hintLabel(localizedString(helperTextKey));
    view()->addSubview(barcodeLabel_);
}

void RVNBarcodeScanningViewController::buildOverlayView() {
    overlayView_ = ScannerLayout::overlayView();
    view()->addSubview(overlayView_);
}

void RVNBarcodeScanningViewController::viewDidLayoutSubviews() {
    ScannerLayout::place(*view(), barcodeLabel_, overlayView_);
}

void RVNBarcodeScanningViewController::viewWillDisappear(bool animated) {
    RVNTrackedViewController::viewWillDisappear(animated);
    // A read sets the flag before it dismisses the screen, so only leaving without one is tracked
    // here.
    if (!hasScannedBarcode_) rvn_trackScanEventWithAction(AnalyticsKeys::barcodeCloseNoScan, "");
}

void RVNBarcodeScanningViewController::cancelButtonTapped() { dismissViewControllerAnimated(true); }

// The title names what the next tap does.
void RVNBarcodeScanningViewController::blitzButtonTapped() {
    // Read once before the change, as both the title and the new mode depend on the old one: from
    // 0 the title becomes torchOffKey and the mode 1; from any other value, torchOnKey and 0.
    const int mode = readerView_->torchMode();
    if (auto button = blitzButton()) button->setTitle(localizedString(mode != 0 ? torchOnKey : torchOffKey));
    readerView_->setTorchMode(mode == 0 ? 1 : 0);
}

void RVNBarcodeScanningViewController::readerView(platform::BarcodeReaderView&,
                                                  const platform::SymbolSet& didReadSymbols,
                                                  const platform::GreyImage&) {
    RVN_DLOG("RVNBarcodeScanningViewController readerView:didReadSymbols:fromImage:");
    // The reader keeps running: a read during the animation of the first one is not a second scan.
    if (hasScannedBarcode_ || didReadSymbols.empty()) return;
    // With several symbols in one read the last one wins; back() relies on the empty check above.
    // The text is copied because the animation's completion needs it after this call.
    const std::string text = didReadSymbols.back().data;
    // The event carries the number of characters, not the code itself.
    rvn_trackScanEventWithAction(
        AnalyticsKeys::barcodeRead,
        platform::stringWithFormat(AnalyticsKeys::barcodeLengthLabelFormat, {static_cast<unsigned long>(characterCount(text))}));
    barcodeLabel_->setText(text);
    // Set before the animation starts, so reads during its 0.5 seconds return early and postScan
    // runs at most once per loaded screen.
    hasScannedBarcode_ = true;
    const std::weak_ptr<RVNBarcodeScanningViewController> weak = self();
    // The label is captured strongly and the screen weakly: if the screen is gone when the
    // animation ends, nothing is posted.
    platform::View::animateWithDuration(
        readAnimationDuration,
        [label = barcodeLabel_] {
            label->setAlpha(1.0);
            label->setScale({1, 1});
        },
        [weak, text](bool) {
            if (auto screen = weak.lock()) screen->postScan(text);
        });
}

// Both notifications carry the same payload and go out before the dismissal starts.
void RVNBarcodeScanningViewController::postScan(const std::string& text) {
    const nlohmann::json payload = {{AppEvents::packageIDKey, text}};
    AppEvents::post(AppEvents::barcodeScanNotification, this, payload);
    AppEvents::post(AppEvents::barcodeScanInSendeNotification, this, payload);
    dismissViewControllerAnimated(true, [] {});
}

bool RVNBarcodeScanningViewController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) const {
    return orientation == platform::InterfaceOrientation::portrait ||
           orientation == platform::InterfaceOrientation::portraitUpsideDown;
}

std::optional<unsigned> RVNBarcodeScanningViewController::navigationControllerSupportedInterfaceOrientations(
    const platform::NavigationController&) const {
    return platform::orientationMaskPortrait;
}
