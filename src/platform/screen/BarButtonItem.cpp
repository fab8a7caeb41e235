/*
 * Builds bar items and keeps kind_ in step with what they hold: a custom view outranks an image,
 * and an image outranks a title. Setting one part keeps the others, so removing the outranking one
 * brings the next back. A tap goes either to a button used as custom view or to the item's own
 * action.
 */
#include "platform/screen/BarButtonItem.h"

#include "platform/screen/Button.h"

namespace platform {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Style style,
                                                        Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->setTitle(std::move(title));
    item->setStyle(style);
    item->setAction(std::move(action));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(Image image, Style style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->setImage(std::move(image));
    item->setStyle(style);
    item->setAction(std::move(action));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->setCustomView(std::move(view));
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = std::make_shared<BarButtonItem>();
    item->kind_ = Kind::fixedSpace;
    item->width_ = width;
    return item;
}

void BarButtonItem::setTitle(std::string title) {
    title_ = std::move(title);
    if (kind_ != Kind::customView && kind_ != Kind::fixedSpace && image_.empty())
        kind_ = Kind::title;
}

void BarButtonItem::setImage(Image image) {
    image_ = std::move(image);
    // A custom view or fixed space keeps its kind; the image is stored and matters once a custom
    // view is removed.
    if (kind_ != Kind::customView && kind_ != Kind::fixedSpace)
        kind_ = image_.empty() ? Kind::title : Kind::image;
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    customView_ = std::move(view);
    if (customView_) {
        kind_ = Kind::customView;
    } else if (kind_ == Kind::customView) {
        kind_ = image_.empty() ? Kind::title : Kind::image;
    }
}

bool BarButtonItem::tap() {
    if (!enabled_ || kind_ == Kind::fixedSpace) return false;
    if (kind_ == Kind::customView) {
        // A custom view that is not a button yields false; the item's own action is not tried.
        auto button = std::dynamic_pointer_cast<Button>(customView_);
        return button && button->tap();
    }
    if (!action_) return false;
    // The action may drop the last reference to this item or replace action_, so locals hold both
    // during the call.
    auto keep = weak_from_this().lock();
    Action action = action_;
    action(*this);
    return true;
}

}  // namespace platform
