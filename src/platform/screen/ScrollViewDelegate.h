#pragma once

namespace platform {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    // A user's drag starts.
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
};

}  // namespace platform
