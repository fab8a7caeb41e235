#pragma once

#include "platform/screen/TextField.h"

// A text field whose text sits inside padding: its text and editing areas are its bounds moved
// in by the horizontal padding left and right and the vertical padding top and bottom.
class RVNTextField : public platform::TextField {
public:
    using TextField::TextField;
    std::string className() const override { return "RVNTextField"; }

    double horizontalPadding() const { return horizontalPadding_; }
    void setHorizontalPadding(double padding);
    double verticalPadding() const { return verticalPadding_; }
    void setVerticalPadding(double padding);

    platform::Rect textRectForBounds(platform::Rect bounds) const override;
    platform::Rect editingRectForBounds(platform::Rect bounds) const override { return textRectForBounds(bounds); }

private:
    double horizontalPadding_ = 0;
    double verticalPadding_ = 0;
};
