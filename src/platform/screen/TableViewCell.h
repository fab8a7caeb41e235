#pragma once

#include <memory>
#include <string>

#include "platform/screen/Image.h"
#include "platform/screen/View.h"

namespace platform {

// One row's view in a table: an image before the text, a text (in its own colour, if given), a
// detail text, an accessory and, when the row was laid out in a storyboard, the segue its
// selection follows.
class TableViewCell : public View {
public:
    enum class Accessory { none, disclosureIndicator, checkmark };
    // How the two texts show: a title alone, a title over a subtitle, or a caption (the text)
    // above its content (the detail text).
    enum class Style { basic, subtitle, captioned };

    explicit TableViewCell(std::string reuseIdentifier = {});
    std::string className() const override { return "TableViewCell"; }

    // A cell with the given text (and segue), as a storyboard lays out static rows.
    static std::shared_ptr<TableViewCell> withText(std::string text,
                                                   std::string segueIdentifier = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& detailText() const { return detailText_; }
    void setDetailText(std::string text);
    Style style() const { return style_; }
    void setStyle(Style style);
    const Image& image() const { return image_; }
    void setImage(Image image);
    const std::optional<Color>& textColor() const { return textColor_; }
    void setTextColor(std::optional<Color> color);
    Accessory accessory() const { return accessory_; }
    void setAccessory(Accessory accessory);
    const std::string& segueIdentifier() const { return segueIdentifier_; }
    void setSegueIdentifier(std::string identifier) { segueIdentifier_ = std::move(identifier); }

private:
    std::string reuseIdentifier_;
    std::string text_;
    std::string detailText_;
    Style style_ = Style::basic;
    Image image_;
    std::optional<Color> textColor_;
    Accessory accessory_ = Accessory::none;
    std::string segueIdentifier_;
};

}  // namespace platform
