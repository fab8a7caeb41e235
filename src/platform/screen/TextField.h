#pragma once

#include <memory>
#include <string>

#include "platform/screen/Color.h"
#include "platform/screen/View.h"

namespace platform {

class TextField;

// What a text field tells about the user's typing.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual void textFieldDidChange(TextField&) {}
    // The keyboard's return key; true lets the field handle it (it does nothing more).
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

// A one-line editable text with a placeholder, a border, focus (the keyboard shows while a
// field has it) and the keyboard's return key. The delegate is held weakly.
class TextField : public View {
public:
    enum class ReturnKeyType { defaultKey, go, next, search, send, done };
    enum class KeyboardType { defaultType, emailAddress, phonePad };

    using View::View;
    std::string className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    double borderWidth() const { return borderWidth_; }
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorder(double width, std::optional<Color> color);
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isFirstResponder() const { return firstResponder_; }
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // Where the text is drawn, and where it is edited, within the bounds.
    virtual Rect textRectForBounds(Rect bounds) const { return bounds; }
    virtual Rect editingRectForBounds(Rect bounds) const { return textRectForBounds(bounds); }

    // The user's typing: the text is appended and the delegate told. Focuses the field.
    bool typeText(const std::string& text);
    // The user taps the keyboard's return key; false when the field has no focus.
    bool tapReturnKey();

private:
    std::string text_;
    std::string placeholder_;
    ReturnKeyType returnKeyType_ = ReturnKeyType::defaultKey;
    KeyboardType keyboardType_ = KeyboardType::defaultType;
    double borderWidth_ = 0;
    std::optional<Color> borderColor_;
    bool firstResponder_ = false;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace platform
