#pragma once

#include <memory>

#include "platform/screen/Image.h"
#include "platform/screen/TextInput.h"
#include "platform/screen/TextFieldDelegate.h"

namespace platform {

// A one-line text input with a placeholder, an optional image on its left and a secure mode
// for passwords. The delegate is held weakly.
class TextField : public TextInput {
public:
    using TextInput::TextInput;
    std::string className() const override { return "TextField"; }

    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    const Image& leftImage() const { return leftImage_; }
    void setLeftImage(Image image);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);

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
};

}  // namespace platform
