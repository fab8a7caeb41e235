#pragma once

#include <memory>

namespace platform {

class GestureRecognizer;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
};

// A gesture the platform recognises (the navigation stack's swipe back). It begins only when
// enabled and when its delegate, held weakly, agrees.
class GestureRecognizer {
public:
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    bool shouldBegin();

private:
    bool enabled_ = true;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
};

}  // namespace platform
