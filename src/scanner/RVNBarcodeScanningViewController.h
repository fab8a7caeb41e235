#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/RVNTrackedViewController.h"
#include "platform/camera/BarcodeReaderViewDelegate.h"
#include "platform/screen/InterfaceOrientation.h"
#include "platform/screen/NavigationControllerDelegate.h"

namespace platform {
class BarcodeReaderView;
class Button;
class Label;
class View;
}  // namespace platform

// The scanner: the camera's picture with a hint, a torch button and a close button. The first
// Code 128 or Code 39 code read is posted to the parcel tabs ("barcodeScanNotification", then
// "barcodeScanInSendeNotification", { "packageID": text }) and the screen goes. Portrait only.
class RVNBarcodeScanningViewController : public RVNTrackedViewController,
                                         public platform::BarcodeReaderViewDelegate,
                                         public platform::NavigationControllerDelegate {
public:
    static constexpr const char* titleKey = "SCAN_BARCODE_TEXT";
    static constexpr const char* torchOnKey = "SCANNER_BLITZ_ON";
    static constexpr const char* torchOffKey = "SCANNER_BLITZ_OFF";
    static constexpr const char* helperTextKey = "BARCODE_SCAN_HELPER_TEXT";
    static constexpr const char* screenNameKey = "SCANNING_SCREEN";
    static constexpr double readAnimationDuration = 0.5;

    RVNBarcodeScanningViewController();
    std::string className() const override { return "RVNBarcodeScanningViewController"; }

    // From the layout.
    const std::shared_ptr<platform::Label>& barcodeLabel() const { return barcodeLabel_; }
    const std::shared_ptr<platform::View>& overlayView() const { return overlayView_; }
    std::shared_ptr<platform::Button> blitzButton() const { return blitzButton_.lock(); }
    const std::shared_ptr<platform::BarcodeReaderView>& readerView() const { return readerView_; }
    bool hasScannedBarcode() const { return hasScannedBarcode_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;

    // Actions of the layout.
    void cancelButtonTapped();
    void blitzButtonTapped();

    // The reader's callback.
    void readerView(platform::BarcodeReaderView& readerView, const platform::SymbolSet& didReadSymbols,
                    const platform::GreyImage& fromImage) override;

    // Orientation: portrait only, also for the navigation stack that holds the screen.
    unsigned supportedInterfaceOrientations() const override { return platform::orientationMaskPortrait; }
    bool shouldAutorotate() const override { return true; }
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return platform::InterfaceOrientation::portrait;
    }
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation orientation) const;
    std::optional<unsigned> navigationControllerSupportedInterfaceOrientations(
        const platform::NavigationController& navigationController) const override;

private:
    std::shared_ptr<RVNBarcodeScanningViewController> self();
    void configureReader();
    void buildHintLabel();
    void buildOverlayView();
    void postScan(const std::string& text);

    std::shared_ptr<platform::Label> barcodeLabel_;
    std::shared_ptr<platform::View> overlayView_;
    std::weak_ptr<platform::Button> blitzButton_;
    std::shared_ptr<platform::BarcodeReaderView> readerView_;
    bool hasScannedBarcode_ = false;
};
