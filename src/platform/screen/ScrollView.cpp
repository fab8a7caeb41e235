/*
 * Scrolling here means moving the bounds' origin: scrollTo limits a drag to the content, then
 * hands over to setContentOffset, which tells the delegate if the offset changed.
 */
#include "platform/screen/ScrollView.h"

#include <algorithm>

namespace platform {

void ScrollView::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    didChange(ViewProperty::content);
}

void ScrollView::setContentOffset(Point offset, bool /*animated*/) {
    const Point old = contentOffset();
    setBounds({offset, frame().size});
    if (offset == old) return;
    if (auto delegate = delegate_.lock()) delegate->scrollViewDidScroll(*this);
}

void ScrollView::scrollTo(Point offset) {
    // Content 300 wide in a frame 100 wide allows 0 to 200. Content narrower than the frame allows
    // just 0, as std::clamp needs an upper bound not below the lower.
    const double maxX = std::max(0.0, contentSize_.width - frame().width());
    const double maxY = std::max(0.0, contentSize_.height - frame().height());
    if (auto delegate = delegate_.lock()) delegate->scrollViewWillBeginDragging(*this);
    setContentOffset({std::clamp(offset.x, 0.0, maxX), std::clamp(offset.y, 0.0, maxY)});
}

}  // namespace platform
