#pragma once

#include <memory>

#include "platform/screen/ScrollViewDelegate.h"
#include "platform/screen/View.h"

namespace platform {

// A view whose content is larger than itself. The content offset is the bounds' origin, as on
// the platform; every change of it tells the delegate (held weakly).
class ScrollView : public View {
public:
    using View::View;
    std::string className() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Animated or not, the offset is final at once (see Animator).
    void setContentOffset(Point offset, bool animated = false);
    // A user's drag to the offset, kept inside the content.
    void scrollTo(Point offset);

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool showsHorizontalScrollIndicator() const { return horizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { horizontalIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return verticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { verticalIndicator_ = shows; }

    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

private:
    Size contentSize_;
    bool pagingEnabled_ = false;
    bool horizontalIndicator_ = true;
    bool verticalIndicator_ = true;
    std::weak_ptr<ScrollViewDelegate> delegate_;
};

}  // namespace platform
