#pragma once

#include "platform/screen/View.h"

namespace platform {

// The platform's spinner.
class ActivityIndicatorView : public View {
public:
    enum class Style { gray, white, whiteLarge };

    explicit ActivityIndicatorView(Style style = Style::white, Rect frame = {0, 0, 20, 20});
    std::string className() const override { return "ActivityIndicatorView"; }

    Style style() const { return style_; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // When true (the default) the spinner is hidden while it does not spin.
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

private:
    Style style_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

}  // namespace platform
