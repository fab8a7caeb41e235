/*
 * Holds what one table row shows and reports changes to the renderer. The setters here compare
 * first and call didChange only for a new value, so filling a cell again with the same data causes
 * no redraw. The segue identifier is plain data that is not reported, since it draws nothing.
 */
#include "platform/screen/TableViewCell.h"

namespace platform {

// A cell starts 320 wide and 44 high until someone sets another frame.
TableViewCell::TableViewCell(std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), reuseIdentifier_(std::move(reuseIdentifier)) {}

std::shared_ptr<TableViewCell> TableViewCell::withText(std::string text,
                                                       std::string segueIdentifier) {
    auto cell = std::make_shared<TableViewCell>();
    cell->setText(std::move(text));
    cell->setSegueIdentifier(std::move(segueIdentifier));
    return cell;
}

void TableViewCell::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    didChange(ViewProperty::content);
}

void TableViewCell::setDetailText(std::string text) {
    if (text == detailText_) return;
    detailText_ = std::move(text);
    didChange(ViewProperty::content);
}

void TableViewCell::setStyle(Style style) {
    if (style == style_) return;
    style_ = style;
    didChange(ViewProperty::content);
}

void TableViewCell::setImage(Image image) {
    if (image == image_) return;
    image_ = std::move(image);
    didChange(ViewProperty::content);
}

// An empty optional is a value of its own here: passing it drops the cell's own colour.
void TableViewCell::setTextColor(std::optional<Color> color) {
    if (color == textColor_) return;
    textColor_ = color;
    didChange(ViewProperty::content);
}

void TableViewCell::setAccessory(Accessory accessory) {
    if (accessory == accessory_) return;
    accessory_ = accessory;
    didChange(ViewProperty::content);
}

}  // namespace platform
