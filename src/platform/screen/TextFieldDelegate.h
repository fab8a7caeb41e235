#pragma once

namespace platform {

class TextField;

// What a text field tells about its editing.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual void textFieldDidChange(TextField&) {}
    // The return key; the platform does nothing more.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

}  // namespace platform
