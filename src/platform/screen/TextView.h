#pragma once

#include <memory>

#include "platform/screen/Geometry.h"
#include "platform/screen/TextInput.h"
#include "platform/screen/TextViewDelegate.h"

namespace platform {

// A scrolling multi-line text input with a selection and an inner margin. Every
// user edit is a replacement of a range, which the delegate (held weakly) may refuse or
// prepare for; a tap moves the cursor to the end of the text.
class TextView : public TextInput {
public:
    using TextInput::TextInput;
    std::string className() const override { return "TextView"; }

    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    // Moves the selection (clamped to the text) and tells the delegate.
    TextRange selectedRange() const { return selection_; }
    void setSelectedRange(TextRange range);
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset);

    // The user's edit: replaces the range (clamped to the text as it is once the delegate
    // agreed) and puts the cursor after the replacement. False when the view did not take
    // the keyboard or the delegate refused.
    bool userReplace(TextRange range, const std::string& replacement);

protected:
    bool shouldBeginEditing() override { return editable_; }
    bool shouldReplaceText(const std::string& text) override;
    void textDidChange() override;
    void focusedByUser() override;

private:
    TextRange clamped(TextRange range) const;

    std::weak_ptr<TextViewDelegate> delegate_;
    bool editable_ = true;
    TextRange selection_;
    bool cursorToEnd_ = false;
    EdgeInsets inset_;
};

}  // namespace platform
