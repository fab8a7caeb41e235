#pragma once

namespace platform {

class TextField;

// What a text field asks and tells about its editing.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual void textFieldDidEndEditing(TextField&) {}
    virtual void textFieldDidChange(TextField&) {}
    // The return key; the platform does nothing more.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

}  // namespace platform
