#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/screen/AlertViewDelegate.h"
#include "platform/screen/TextField.h"

namespace platform {

class ScreenEnvironment;

// The older alert: a title, a message, a cancel button (index 0 when there is one) and other
// buttons after it, a tag, and a delegate held weakly. show() puts it in the environment's list
// of visible alert views, which keeps it alive while it shows. A user's tap tells the delegate
// clickedButtonAtIndex, then willDismissWithButtonIndex (the alert leaves the list), then,
// after the transition duration on the main queue, didDismissWithButtonIndex. Create alert
// views with std::make_shared (show() ignores one that is not owned that way).
class AlertView : public std::enable_shared_from_this<AlertView> {
public:
    // A plain-text-input alert shows one text field above its buttons.
    enum class Style { defaultStyle, plainTextInput };

    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

    Style alertViewStyle() const { return style_; }
    void setAlertViewStyle(Style style);
    // The alert's text fields (one for plain text input); none for an index outside them.
    std::shared_ptr<TextField> textFieldAtIndex(int index) const;
    int numberOfTextFields() const { return static_cast<int>(textFields_.size()); }

    // The new button's index.
    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    // Empty for an index outside the buttons.
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    // -1 when there is no other button.
    int firstOtherButtonIndex() const;

    // Shows in the current screen environment (or the given one); showing twice does nothing.
    void show();
    void show(ScreenEnvironment& environment);
    bool isVisible() const { return environment_ != nullptr; }

    // A user's tap; false for an index outside the buttons or an alert that is not showing.
    bool tapButtonAtIndex(int index);
    // Closes the alert as if the button had been chosen, without the clicked call.
    void dismissWithClickedButtonIndex(int index, bool animated);

private:
    friend class ScreenEnvironment;

    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> buttons_;
    int cancelIndex_ = -1;
    int tag_ = 0;
    Style style_ = Style::defaultStyle;
    std::vector<std::shared_ptr<TextField>> textFields_;
    ScreenEnvironment* environment_ = nullptr;
};

}  // namespace platform
