/*
 * Models an alert whose buttons are numbered in the order they were added and whose delegate hears
 * of a tap and of the dismissal. show() registers the alert with a screen environment; a tap
 * reports the click, then dismisses, which notifies the delegate before and after the alert
 * leaves. The alert must be owned by a shared_ptr, because showing and dismissing take references
 * to it.
 */
#include "platform/screen/AlertView.h"

#include "platform/screen/ScreenEnvironment.h"

namespace platform {

AlertView::AlertView(std::string title, std::string message,
                     std::weak_ptr<AlertViewDelegate> delegate, std::string cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
    // An empty cancel title means no cancel button, so the other buttons start at index 0.
    if (!cancelButtonTitle.empty()) {
        cancelIndex_ = 0;
        buttons_.push_back(std::move(cancelButtonTitle));
    }
    for (auto& other : otherButtonTitles) buttons_.push_back(std::move(other));
}

int AlertView::addButtonWithTitle(std::string title) {
    buttons_.push_back(std::move(title));
    return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<std::size_t>(index)]
                                                   : std::string{};
}

int AlertView::firstOtherButtonIndex() const {
    // With a cancel button and two others this gives 1; with the cancel button alone, 1 is out of
    // range and the result is -1.
    const int first = cancelIndex_ == 0 ? 1 : 0;
    return first < numberOfButtons() ? first : -1;
}

void AlertView::show() {
    show(ScreenEnvironment::current());
}

void AlertView::show(ScreenEnvironment& environment) {
    auto self = weak_from_this().lock();
    // A second show() is ignored while the alert still belongs to an environment.
    if (environment_ != nullptr || !self) return;
    environment_ = &environment;
    environment.alertViewShown(std::move(self));
}

void AlertView::setAlertViewStyle(Style style) {
    style_ = style;
    // Changing the style discards the existing fields and any text in them.
    textFields_.clear();
    if (style == Style::plainTextInput) textFields_.push_back(std::make_shared<TextField>());
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(int index) const {
    if (index < 0 || index >= numberOfTextFields()) return nullptr;
    return textFields_[static_cast<std::size_t>(index)];
}

bool AlertView::tapButtonAtIndex(int index) {
    if (!isVisible() || index < 0 || index >= numberOfButtons()) return false;
    // Keeps the alert alive if the delegate drops its last outside reference during the callback.
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
    return true;
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated) {
    if (!isVisible()) return;
    auto keep = shared_from_this();
    // Saved locally because environment_ is cleared before the environment is told of the
    // dismissal.
    ScreenEnvironment& environment = *environment_;
    if (auto delegate = delegate_.lock())
        delegate->alertViewWillDismissWithButtonIndex(*this, index);
    environment_ = nullptr;
    environment.alertViewDismissed(*this);
    // The captured pointer keeps the alert alive until the queued call runs. The delegate is
    // locked only then, so one destroyed meanwhile is skipped.
    auto didDismiss = [keep, index] {
        if (auto delegate = keep->delegate_.lock())
            delegate->alertViewDidDismissWithButtonIndex(*keep, index);
    };
    const double delay = animated ? environment.transitionDuration() : 0;
    // Even with a delay of 0 the final notice goes through the main queue.
    environment.mainQueue().postAfter(delay, std::move(didDismiss));
}

}  // namespace platform
