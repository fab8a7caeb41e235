#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class BarButtonItem;
class BarcodeReaderView;
class Button;
class Label;
class View;
}  // namespace platform

// The scanner's layout for the device kind: the camera picture filling the screen, the torch
// button at the bottom, the close button in the navigation bar, the hint label and the
// bordered aiming frame over the picture.
namespace ScannerLayout {

struct Views {
    std::shared_ptr<platform::View> view;
    std::shared_ptr<platform::BarcodeReaderView> readerView;
    std::shared_ptr<platform::Button> blitzButton;
};

Views make();
std::shared_ptr<platform::BarButtonItem> closeButton(std::function<void()> action);
// 250 × 50 points (250 × 60 on tablets), white at 80 %, text colour 77/79/83, centred text.
std::shared_ptr<platform::Label> hintLabel(std::string text);
// A white border 2 points wide.
std::shared_ptr<platform::View> overlayView();
// Frames for the view's size: the label centred, then 40 points down on phones (80 up on
// tablets); the aiming frame around the middle, where the camera's centre shows; the picture
// over the whole view, the button at its foot.
void place(platform::View& view, const std::shared_ptr<platform::Label>& label,
           const std::shared_ptr<platform::View>& overlay);

}  // namespace ScannerLayout
