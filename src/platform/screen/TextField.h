#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/screen/Color.h"
#include "platform/screen/TextFieldDelegate.h"
#include "platform/screen/TextInput.h"

namespace platform {

// A one-line text input with a border and the keyboard's return key kind. The delegate is
// held weakly.
class TextField : public TextInput {
public:
    enum class ReturnKeyType { defaultKey, go, next, search, send, done };

    using TextInput::TextInput;
    std::string className() const override { return "TextField"; }

    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    double borderWidth() const { return borderWidth_; }
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorder(double width, std::optional<Color> color);

    // Where the text is drawn, and where it is edited, within the bounds.
    virtual Rect textRectForBounds(Rect bounds) const { return bounds; }
    virtual Rect editingRectForBounds(Rect bounds) const { return textRectForBounds(bounds); }

protected:
    void textDidChange() override;
    void returnKeyPressed() override;

private:
    std::weak_ptr<TextFieldDelegate> delegate_;
    ReturnKeyType returnKeyType_ = ReturnKeyType::defaultKey;
    double borderWidth_ = 0;
    std::optional<Color> borderColor_;
};

}  // namespace platform
