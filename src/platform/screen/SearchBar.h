#pragma once

#include <memory>
#include <string>

#include "platform/screen/SearchBarDelegate.h"
#include "platform/screen/TextInput.h"

namespace platform {

// A search field with a placeholder and the keyboard's search key. The delegate, held weakly,
// hears every change the user makes to the text.
class SearchBar : public TextInput {
public:
    using TextInput::TextInput;
    std::string className() const override { return "SearchBar"; }

    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

protected:
    void textDidChange() override;
    void returnKeyPressed() override;

private:
    std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace platform
