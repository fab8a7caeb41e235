#pragma once

#include <memory>

#include "platform/screen/Image.h"
#include "platform/screen/SearchBarDelegate.h"
#include "platform/screen/TextInput.h"

namespace platform {

// A search field with a placeholder, a search icon, a cancel button that the program shows
// and hides, and the keyboard's search key. The delegate is held weakly.
class SearchBar : public TextInput {
public:
    using TextInput::TextInput;
    std::string className() const override { return "SearchBar"; }

    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    const Image& searchIcon() const { return searchIcon_; }
    void setSearchIcon(Image image);

    // The user taps the cancel button; false when it is not shown.
    bool userCancel();

protected:
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    void didEndEditing() override;
    void textDidChange() override;
    void returnKeyPressed() override;

private:
    std::weak_ptr<SearchBarDelegate> delegate_;
    bool showsCancel_ = false;
    Image searchIcon_;
};

}  // namespace platform
