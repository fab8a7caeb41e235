/*
 * Adds the barcode scanner's hint and torch texts to a screen's description and leaves the
 * description of any other screen as it was.
 */
#include "ScannerDescription.h"

#include "platform/screen/Button.h"
#include "platform/screen/Label.h"
#include "scanner/RVNBarcodeScanningViewController.h"

namespace sim::ScannerDescription {

void addTo(platform::ViewController& screen, nlohmann::json& described) {
    auto* scanner = dynamic_cast<RVNBarcodeScanningViewController*>(&screen);
    // A scanner whose view is not loaded gets no keys at all; null below means that the view is
    // loaded but has no such label or button.
    if (!scanner || !scanner->isViewLoaded()) return;
    const auto& label = scanner->barcodeLabel();
    const auto torch = scanner->blitzButton();
    described["hint"] = label ? nlohmann::json(label->text()) : nlohmann::json(nullptr);
    described["torch"] = torch ? nlohmann::json(torch->title()) : nlohmann::json(nullptr);
}

}  // namespace sim::ScannerDescription
