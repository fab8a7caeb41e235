#pragma once

#include <string>

#include "platform/screen/View.h"

namespace platform {

enum class TextAlignment { left, center, right, justified, natural };

// A view that shows a text.
class Label : public View {
public:
    explicit Label(Rect frame = {});
    std::string className() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    double fontSize() const { return fontSize_; }
    void setFontSize(double points);
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0 = as many lines as needed.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    // Extra space between lines, in points (the attributed text's line spacing).
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double points);

private:
    std::string text_;
    double fontSize_ = 17;
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::natural;
    int numberOfLines_ = 1;
    double lineSpacing_ = 0;
};

}  // namespace platform
