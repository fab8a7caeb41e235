#pragma once

#include <memory>
#include <string>

#include "platform/screen/View.h"

namespace platform {

class SearchBar;

// What a search bar tells about the user's typing.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarTextDidChange(SearchBar&, const std::string& /*searchText*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
};

// A search field with a placeholder and focus (the keyboard shows while it has it); its
// delegate, held weakly, hears every change of the text and the keyboard's search key.
class SearchBar : public View {
public:
    using View::View;
    std::string className() const override { return "SearchBar"; }

    const std::string& text() const { return text_; }
    // Sets the text as the program does: the delegate is not told.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isFirstResponder() const { return firstResponder_; }
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // The user's typing: appended to the text; focuses the bar and tells the delegate.
    bool typeText(const std::string& text);
    // The user clears the text (the bar's clear button).
    bool clearText();
    // The keyboard's search key; false when the bar has no focus.
    bool tapSearchButton();

private:
    void userChangedText(std::string text);

    std::string text_;
    std::string placeholder_;
    bool firstResponder_ = false;
    std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace platform
