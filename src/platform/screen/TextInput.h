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
    // Takes the keyboard when the delegate allows it; true when the view is then first
    // responder.
    bool becomeFirstResponder();
    void resignFirstResponder();

    // The user's actions. A tap into the view; typing (the text replaces what is there,
    // focusing the view first); the keyboard's return or search key. False when the view did
    // not take the action (a delegate refused the focus, the view is hidden or disabled).
    bool userFocus();
    bool userType(const std::string& text);
    bool userReturn();

protected:
    virtual bool shouldBeginEditing() { return true; }
    virtual void didBeginEditing() {}
    virtual void didEndEditing() {}
    virtual void textDidChange() {}
    virtual void returnKeyPressed() {}
    // The user is about to replace the whole text with this one; false keeps the text.
    virtual bool shouldReplaceText(const std::string& text) { (void)text; return true; }
    // The user tapped into the view (it has the keyboard now).
    virtual void focusedByUser() {}

private:
    std::string text_;
    std::string placeholder_;
    bool firstResponder_ = false;
};

// Ends editing in the view's tree, as the platform's endEditing: does: the first responder
// among the view and its subviews gives up the keyboard.
void endEditing(View& view);

}  // namespace platform
