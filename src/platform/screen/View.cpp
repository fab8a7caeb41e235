/*
 * Keeps a tree of views with their geometry, look and layout constraints, and reports changes to a
 * renderer. Parents own their subviews, while children point back weakly. A typical setter ignores
 * an equal value, calls willAnimate if the property can animate, stores the value and calls
 * didChange, which looks up the tree for the nearest renderer. Size changes flow down through the
 * autoresizing masks and mark the view for layoutIfNeeded. Views must be owned by a shared_ptr,
 * because attaching and searching rely on it.
 */
#include "platform/screen/View.h"

#include <algorithm>
#include <atomic>

#include "platform/screen/Animator.h"
#include "platform/screen/ImageView.h"
#include "platform/screen/Picture.h"
#include "platform/screen/ScreenEnvironment.h"

namespace platform {
namespace {

// Atomic, so views made on different threads get different ids. Counting starts at 1.
std::atomic<std::uint64_t> nextViewId{1};

}  // namespace

View::View(Rect frame) : id_(nextViewId++), frame_(frame) {}

View::~View() {
    for (const auto& subview : subviews_) subview->superview_.reset();
}

void View::willAnimate() {
    Animator::willChange(*this);
}

void View::setFrame(Rect frame) {
    if (frame == frame_) return;
    // Must come before the change, while the view still has its old values for the animator to
    // see.
    willAnimate();
    const Size oldSize = frame_.size;
    frame_ = frame;
    // A mere move leaves the subviews alone, since their frames are relative to this view.
    if (oldSize != frame_.size) resizeSubviews(oldSize);
    didChange(ViewProperty::frame);
}

// Resizes around the centre. With a frame at (10, 10) of 100 by 50, the centre is (60, 35); bounds
// of 40 by 30 then put the frame at (40, 20). A new bounds origin alone moves no frame.
void View::setBounds(Rect bounds) {
    if (bounds == this->bounds()) return;
    willAnimate();
    const Size oldSize = frame_.size;
    const Point center = frame_.center();
    boundsOrigin_ = bounds.origin;
    frame_ = {{center.x - bounds.width() / 2, center.y - bounds.height() / 2}, bounds.size};
    if (oldSize != frame_.size) resizeSubviews(oldSize);
    didChange(ViewProperty::bounds);
}

void View::setCenter(Point center) {
    setFrame({{center.x - frame_.width() / 2, center.y - frame_.height() / 2}, frame_.size});
}

void View::resizeSubviews(Size oldSize) {
    const Size delta{frame_.width() - oldSize.width, frame_.height() - oldSize.height};
    needsLayout_ = true;
    // A copy, so the loop stays valid if a frame change leads to subviews being added or removed.
    const auto subviews = subviews_;
    for (const auto& subview : subviews) subview->applyAutoresizing(delta);
}

// Flexible margins on both sides share the change equally, so a centred view stays centred.
void View::applyAutoresizing(Size delta) {
    Rect frame = frame_;
    const auto both = [this](unsigned first, unsigned second) {
        return (autoresizingMask_ & first) && (autoresizingMask_ & second);
    };
    // A flexible width takes the whole change and the margins are then ignored. If the parent
    // grows from 300 to 320, the view gets 20 wider; with both margins flexible it moves by 10,
    // with just the left one by 20, and otherwise it stays put.
    if (autoresizingMask_ & flexibleWidth) {
        frame.size.width += delta.width;
    } else if (both(flexibleLeftMargin, flexibleRightMargin)) {
        frame.origin.x += delta.width / 2;
    } else if (autoresizingMask_ & flexibleLeftMargin) {
        frame.origin.x += delta.width;
    }
    if (autoresizingMask_ & flexibleHeight) {
        frame.size.height += delta.height;
    } else if (both(flexibleTopMargin, flexibleBottomMargin)) {
        frame.origin.y += delta.height / 2;
    } else if (autoresizingMask_ & flexibleTopMargin) {
        frame.origin.y += delta.height;
    }
    // Going through setFrame passes the change on to this view's own subviews, if its size
    // changed.
    setFrame(frame);
}

void View::setAlpha(double alpha) {
    // Clamped before the comparison, so 1.5 on an opaque view counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    willAnimate();
    alpha_ = alpha;
    didChange(ViewProperty::alpha);
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    // Takes effect without willAnimate, so the animator does not hear of it.
    hidden_ = hidden;
    didChange(ViewProperty::hidden);
}

void View::setUserInteractionEnabled(bool enabled) {
    if (enabled == userInteractionEnabled_) return;
    userInteractionEnabled_ = enabled;
    didChange(ViewProperty::interaction);
}

void View::setBackgroundColor(std::optional<Color> color) {
    if (color == backgroundColor_) return;
    willAnimate();
    backgroundColor_ = color;
    didChange(ViewProperty::backgroundColor);
}

void View::setTintColor(std::optional<Color> color) {
    if (color == tintColor_) return;
    tintColor_ = color;
    didChange(ViewProperty::appearance);
}

void View::setCornerRadius(double radius) {
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    didChange(ViewProperty::appearance);
}

void View::setClipsToBounds(bool clips) {
    if (clips == clipsToBounds_) return;
    clipsToBounds_ = clips;
    didChange(ViewProperty::appearance);
}

// One hidden, nearly transparent or disabled ancestor is enough to block the view, so the whole
// chain is checked.
bool View::receivesTouches() const {
    for (const View* view = this; view != nullptr;) {
        if (view->hidden_ || view->alpha_ < 0.01 || !view->userInteractionEnabled_) return false;
        auto superview = view->superview_.lock();
        view = superview.get();
    }
    return true;
}

void View::setAccessibilityLabel(std::string label) {
    if (label == accessibilityLabel_) return;
    accessibilityLabel_ = std::move(label);
    didChange(ViewProperty::accessibility);
}

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubviewAtIndex(view, subviews_.size());
}

void View::insertSubviewAtIndex(const std::shared_ptr<View>& view, std::size_t index) {
    // Refuses the view itself and its ancestors, which would close the tree into a loop of owning
    // pointers.
    if (!view || isDescendantOfView(*view)) return;
    if (auto old = view->superview()) {
        // The index counts positions before the view is taken out. Moving A in [A, B, C] to index
        // 3 first lowers it to 2, and after the removal A lands behind C. Without this step, a
        // move to index 1 would put A behind B instead of leaving it in place.
        if (old.get() == this && index > indexOf(*view)) --index;
        old->detach(*view);
    }
    attach(view, std::min(index, subviews_.size()));
}

void View::insertSubviewBelowSubview(const std::shared_ptr<View>& view,
                                     const std::shared_ptr<View>& sibling) {
    if (!view || isDescendantOfView(*view)) return;
    // Taken out first, so the sibling's index is counted without the view. Putting A below C in
    // [A, B, C] leaves [B, C], finds C at 1 and gives [B, A, C].
    if (view->superview().get() == this) detach(*view);
    // A null sibling, or one that is not a subview here, gives the size of the list, so the view
    // goes to the front.
    const std::size_t at = sibling ? indexOf(*sibling) : subviews_.size();
    insertSubviewAtIndex(view, at);
}

void View::insertSubviewAboveSubview(const std::shared_ptr<View>& view,
                                     const std::shared_ptr<View>& sibling) {
    if (!view || isDescendantOfView(*view)) return;
    if (view->superview().get() == this) detach(*view);
    const std::size_t at = sibling ? indexOf(*sibling) : subviews_.size();
    // The size means the sibling was not found; adding 1 is right just for a real position.
    insertSubviewAtIndex(view, at < subviews_.size() ? at + 1 : at);
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) insertSubviewAtIndex(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) insertSubviewAtIndex(view, 0);
}

void View::removeFromSuperview() {
    if (auto superview = this->superview()) superview->detach(*this);
}

// Returns the number of subviews when the view is not among them; callers test for that value.
std::size_t View::indexOf(const View& view) const {
    auto found =
        std::find_if(subviews_.begin(), subviews_.end(),
                     [&](const std::shared_ptr<View>& subview) { return subview.get() == &view; });
    return static_cast<std::size_t>(found - subviews_.begin());
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = weak_from_this();
    // Told after both links are set, so the renderer sees the finished tree and the view's final
    // index.
    if (Renderer* renderer = this->renderer()) renderer->subviewAdded(*this, *view, index);
}

void View::detach(const View& view) {
    const std::size_t index = indexOf(view);
    if (index == subviews_.size()) return;
    // Holds the view through the renderer call, as the list may have had the last reference to it.
    std::shared_ptr<View> kept = subviews_[index];
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(index));
    kept->superview_.reset();
    if (Renderer* renderer = this->renderer()) renderer->subviewRemoved(*this, *kept);
}

bool View::isDescendantOfView(const View& ancestor) const {
    for (const View* view = this; view != nullptr;) {
        if (view == &ancestor) return true;
        auto superview = view->superview_.lock();
        view = superview.get();
    }
    return false;
}

// Searches depth first, starting with the view itself, so the first match in subview order wins.
std::shared_ptr<View> View::viewWithTag(int tag) {
    if (tag_ == tag) return shared_from_this();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

std::shared_ptr<View> View::rootView() {
    std::shared_ptr<View> view = shared_from_this();
    while (auto superview = view->superview()) view = superview;
    return view;
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    if (!constraint) return;
    if (auto owner = constraint->owner()) {
        if (owner.get() == this) return;
        // A constraint has one owner at a time, so adding it here takes it from the old view,
        // which is marked for layout too.
        owner->removeConstraint(constraint);
    }
    constraints_.push_back(constraint);
    constraint->owner_ = weak_from_this();
    needsLayout_ = true;
}

void View::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) addConstraint(constraint);
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    auto found = std::find(constraints_.begin(), constraints_.end(), constraint);
    // A null constraint also ends here, as addConstraint does not let one in.
    if (found == constraints_.end()) return;
    constraints_.erase(found);
    constraint->owner_.reset();
    needsLayout_ = true;
}

void View::removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) removeConstraint(constraint);
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared before the call, so a request made during layoutSubviews survives until the next
        // layoutIfNeeded.
        needsLayout_ = false;
        layoutSubviews();
        // The observer runs after this view's own layout but before its subviews have been laid
        // out.
        if (layoutObserver_) layoutObserver_();
    }
    const auto subviews = subviews_;
    // Descends even if this view needed nothing, because marking a subview does not mark its
    // parents.
    for (const auto& subview : subviews) subview->layoutIfNeeded();
}

// Draws the view as it is now, whatever the flag says, into an image view of the same size placed
// at the origin.
std::shared_ptr<ImageView> View::snapshotViewAfterScreenUpdates(bool /*afterUpdates*/,
                                                                double scale) {
    auto picture = Picture::ofView(*this, scale);
    auto imageView = std::make_shared<ImageView>(Rect{{0, 0}, frame_.size});
    imageView->setImage(Image::ofPicture(std::move(picture)));
    return imageView;
}

// The nearest renderer up the tree wins. A view in a tree without one gets null, and its changes
// are then stored but reported to nobody.
Renderer* View::renderer() const {
    for (const View* view = this; view != nullptr;) {
        if (view->renderer_) return view->renderer_.get();
        auto superview = view->superview_.lock();
        view = superview.get();
    }
    return nullptr;
}

void View::didChange(ViewProperty property) {
    if (Renderer* renderer = this->renderer()) renderer->propertyChanged(*this, property);
}

void View::animateWithDuration(double duration, const std::function<void()>& animations,
                               std::function<void(bool finished)> completion) {
    // The animator belongs to the current environment, so one must be in place before animating.
    ScreenEnvironment::current().animator().animate(duration, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, unsigned options,
                               const std::function<void()>& animations,
                               std::function<void(bool finished)> completion) {
    ScreenEnvironment::current().animator().animate(duration, delay, options, animations,
                                                    std::move(completion));
}

void View::removeAllAnimations() {
    ScreenEnvironment::current().animator().removeAllAnimations(*this);
}

}  // namespace platform
