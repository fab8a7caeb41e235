/*
 * Creates the scanner screen's views and computes their frames. make gives the root view with the
 * reader and torch button inside; the hint label and aiming frame are made separately, and the
 * caller adds them. place can then run on every layout pass: it finds the reader and torch by tag,
 * takes the other two as arguments, and works everything out from the current bounds, keeping no
 * state.
 */
#include "scanner/ScannerLayout.h"

#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/camera/BarcodeReaderView.h"
#include "platform/screen/BarButtonItem.h"
#include "platform/screen/Button.h"
#include "platform/screen/Label.h"

namespace ScannerLayout {
namespace {

// make sets these tags and place looks the views up by them, so they must stay distinct within the
// root view.
constexpr int readerTag = 1;
constexpr int torchTag = 2;
constexpr double labelWidth = 250;
constexpr double torchWidth = 200;
constexpr double torchHeight = 48;
constexpr double torchBottomMargin = 40;
// The aiming frame sits in the middle; the hint stands just outside it, below on phones and
// above on tablets, so it never covers the code being aimed at.
constexpr platform::Size phoneAim{300, 170};
constexpr platform::Size tabletAim{460, 280};
constexpr double hintGap = 12;

bool isTablet() {
    return platform::Environment::current().device().userInterfaceIdiom() == platform::UserInterfaceIdiom::pad;
}

std::shared_ptr<platform::Button> torchButton() {
    auto button = std::make_shared<platform::Button>();
    button->setTag(torchTag);
    button->setAccessibilityIdentifier("blitzButton");
    button->setBackgroundColor(platform::Color{0, 0, 0, 0.55});
    button->setTitleColor(platform::Color::white());
    // Half the height makes the ends fully round: a radius of 24 for 48.
    button->setCornerRadius(torchHeight / 2);
    return button;
}

}  // namespace

Views make() {
    Views views;
    views.view = std::make_shared<platform::View>();
    views.readerView = std::make_shared<platform::BarcodeReaderView>();
    views.readerView->setTag(readerTag);
    views.blitzButton = torchButton();
    // The reader goes in before the button because it fills the whole view and would otherwise
    // cover it.
    views.view->addSubview(views.readerView);
    views.view->addSubview(views.blitzButton);
    return views;
}

std::shared_ptr<platform::BarButtonItem> closeButton(std::function<void()> action) {
    // The action is called without a check, so it must not be empty.
    return platform::BarButtonItem::withImage(platform::Image::named("close"), platform::BarButtonItem::Style::plain,
                                              [action = std::move(action)](platform::BarButtonItem&) { action(); });
}

std::shared_ptr<platform::Label> hintLabel(std::string text) {
    // Only the size matters here; place moves the centre later and uses this height to keep the
    // gap to the aiming frame.
    auto label = std::make_shared<platform::Label>(platform::Rect(0, 0, labelWidth, isTablet() ? 60 : 50));
    label->setBackgroundColor(platform::Color{1, 1, 1, 0.8});
    label->setText(std::move(text));
    label->setTextColor(platform::Color::fromRGB255(77, 79, 83));
    label->setTextAlignment(platform::TextAlignment::center);
    label->setNumberOfLines(2);
    label->setCornerRadius(10);
    label->setClipsToBounds(true);
    return label;
}

std::shared_ptr<platform::View> overlayView() {
    auto overlay = std::make_shared<platform::View>();
    overlay->setBorderWidth(2);
    overlay->setBorderColor(platform::Color::white());
    overlay->setCornerRadius(12);
    // Touches pass through the frame, which is there only to aim with.
    overlay->setUserInteractionEnabled(false);
    return overlay;
}

void place(platform::View& view, const std::shared_ptr<platform::Label>& label,
           const std::shared_ptr<platform::View>& overlay) {
    const platform::Rect bounds = view.bounds();
    const platform::Point middle{bounds.width() / 2, bounds.height() / 2};
    if (auto reader = view.viewWithTag(readerTag)) reader->setFrame(bounds);
    if (auto torch = view.viewWithTag(torchTag)) {
        // Centred above the bottom edge: in bounds of 390 by 844 the button starts at x = 195 -
        // 100 = 95 and y = 844 - 40 - 48 = 756.
        torch->setFrame({middle.x - torchWidth / 2, bounds.height() - torchBottomMargin - torchHeight, torchWidth,
                         torchHeight});
    }
    // Without a label the aiming frame is not placed either; the reader and torch already have
    // their frames, so a layout pass before the hint exists still works.
    if (!label) return;
    const platform::Size aim = isTablet() ? tabletAim : phoneAim;
    // Distance between the two centres: 85 + 12 + 25 = 122 on a phone, 140 + 12 + 30 = 182 on a
    // tablet, which leaves exactly hintGap between the edges. The tablet's is subtracted, as y
    // grows downwards.
    const double hintOffset = aim.height / 2 + hintGap + label->frame().height() / 2;
    label->setCenter({middle.x, middle.y + (isTablet() ? -hintOffset : hintOffset)});
    if (overlay) overlay->setFrame({middle.x - aim.width / 2, middle.y - aim.height / 2, aim.width, aim.height});
}

}  // namespace ScannerLayout
