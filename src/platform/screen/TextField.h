#pragma once

#include <memory>
#include <optional>

#include "platform/screen/Color.h"
#include "platform/screen/Image.h"
#include "platform/screen/TextInput.h"
#include "platform/screen/TextFieldDelegate.h"

namespace platform {

// A one-line text input with a placeholder, an optional image on its left and a secure mode
// for passwords, a border and the kind of the keyboard's return key. The delegate is held
// weakly.
class TextField : public TextInput {
public:
    enum class ReturnKeyType { defaultKey, go, next, search, send, done };

    using TextInput::TextInput;
    std::string className() const override { return "TextField"; }

    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    const Image& leftImage() const { return leftImage_; }
    void setLeftImage(Image image);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    double borderWidth() const { return borderWidth_; }
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorder(double width, std::optional<Color> color);

    // Where the text is drawn, and where it is edited, within the bounds.
    virtual Rect textRectForBounds(Rect bounds) const { return bounds; }
    virtual Rect editingRectForBounds(Rect bounds) const { return textRectForBounds(bounds); }

protected:
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    void didEndEditing() override;
    void textDidChange() override;
    void returnKeyPressed() override;

private:
    std::weak_ptr<TextFieldDelegate> delegate_;
    Image leftImage_;
    bool secure_ = false;
    ReturnKeyType returnKeyType_ = ReturnKeyType::defaultKey;
    double borderWidth_ = 0;
    std::optional<Color> borderColor_;
};

}  // namespace platform
