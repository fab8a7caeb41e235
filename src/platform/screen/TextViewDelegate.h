#pragma once

#include <string>

#include "platform/screen/TextRange.h"

namespace platform {

class TextView;

// What a text view asks and tells about its editing.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    // The user is about to replace the text in the range (byte offsets) with the replacement;
    // the delegate may change the text meanwhile. False keeps the text.
    virtual bool textViewShouldChangeTextInRange(TextView&, TextRange, const std::string&) { return true; }
    // The selection (or the cursor) moved, by the user or the program.
    virtual void textViewDidChangeSelection(TextView&) {}
    virtual void textViewDidChange(TextView&) {}
};

}  // namespace platform
