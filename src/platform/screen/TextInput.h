#pragma once

#include <string>

#include "platform/screen/View.h"

namespace platform {

// A view the keyboard types into: its text, its placeholder and whether it is the first
// responder (has the keyboard). TextField and SearchBar are the two kinds.
class TextInput : public View {
public:
    using View::View;

    const std::string& text() const { return text_; }
    // Sets the text as the program does: no delegate hears of it.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);

    bool isFirstResponder() const { return firstResponder_; }
    bool becomeFirstResponder();
    void resignFirstResponder();

    // The user's actions: a tap into the view; typing (the text replaces what is there,
    // focusing the view first); the keyboard's return or search key. False when the view did
    // not take the action (hidden or disabled, or without the keyboard for the return key).
    bool userFocus();
    bool userType(const std::string& text);
    bool userReturn();

protected:
    virtual void textDidChange() {}
    virtual void returnKeyPressed() {}

private:
    std::string text_;
    std::string placeholder_;
    bool firstResponder_ = false;
};

}  // namespace platform
