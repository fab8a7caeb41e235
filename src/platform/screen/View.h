#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/Color.h"
#include "platform/screen/Geometry.h"
#include "platform/screen/LayoutConstraint.h"
#include "platform/screen/Renderer.h"

namespace platform {

class ImageView;

// A rectangle of the screen and the root of its subviews. Views are owned through
// std::shared_ptr (create them with std::make_shared): a view owns its subviews and
// constraints; the superview link is weak. Main thread only.
//
// Frame, bounds, centre, alpha and background colour are animatable: inside an animation
// block (Animator) the model value changes at once and the animator records the change.
class View : public std::enable_shared_from_this<View> {
public:
    // Which of the view's margins and sizes follow a change of the superview's size.
    enum AutoresizingMask : unsigned {
        autoresizingNone = 0,
        flexibleLeftMargin = 1u << 0,
        flexibleWidth = 1u << 1,
        flexibleRightMargin = 1u << 2,
        flexibleTopMargin = 1u << 3,
        flexibleHeight = 1u << 4,
        flexibleBottomMargin = 1u << 5,
    };

    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The kind of view, for dumps ("View", "Label", ...); subclasses name themselves.
    virtual std::string className() const { return "View"; }
    // A process-unique number, for dumps and picture sources.
    std::uint64_t id() const { return id_; }

    // Geometry. The bounds' size is the frame's size; the bounds' origin is the scroll offset.
    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    Rect bounds() const { return {boundsOrigin_, frame_.size}; }
    void setBounds(Rect bounds);
    Point center() const { return frame_.center(); }
    void setCenter(Point center);
    // Applied when the superview's size changes: a flexible width or height takes the whole
    // change; otherwise a flexible left or top margin does.
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizing_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool value) {
        translatesAutoresizing_ = value;
    }

    // Look and touch.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled);
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    // True when this view and every superview are shown, opaque enough and accept touches.
    bool receivesTouches() const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label);
    // The name scripts and tests find the view by (a screen sets its outlets' property names).
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier) { accessibilityIdentifier_ = std::move(identifier); }
    bool isAccessibilityElement() const { return accessibilityElement_; }
    void setIsAccessibilityElement(bool value) { accessibilityElement_ = value; }

    // Hierarchy. Adding a view that has another superview moves it; adding a view to itself
    // or to one of its own subviews is refused.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubviewAtIndex(const std::shared_ptr<View>& view, std::size_t index);
    // Below / above the given sibling; on top when the sibling is null or not a subview.
    void insertSubviewBelowSubview(const std::shared_ptr<View>& view,
                                   const std::shared_ptr<View>& sibling);
    void insertSubviewAboveSubview(const std::shared_ptr<View>& view,
                                   const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOfView(const View& ancestor) const;  // true for the view itself
    // This view when it has the tag, else the first match depth-first among the subviews.
    std::shared_ptr<View> viewWithTag(int tag);
    // The topmost superview (the view itself when it has none).
    std::shared_ptr<View> rootView();

    // Constraints installed in this view.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const {
        return constraints_;
    }
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    // Layout: a size change marks the view; layoutIfNeeded() runs layoutSubviews() on every
    // marked view of the tree, then tells the layout observer (a screen's viewDidLayoutSubviews).
    void setNeedsLayout() { needsLayout_ = true; }
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    void setLayoutObserver(std::function<void()> observer) {
        layoutObserver_ = std::move(observer);
    }

    // An image view showing a picture of this view's whole hierarchy, at the origin with the
    // bounds' size. The picture names this view as its source.
    std::shared_ptr<ImageView> snapshotViewAfterScreenUpdates(bool afterUpdates,
                                                              double scale = 1.0);

    // Rendering: the renderer set on the root of the tree hears about its changes.
    void setRenderer(std::shared_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
    Renderer* renderer() const;

    // The current environment's animator (ScreenEnvironment): a block of changes animated over
    // the duration; see Animator for the timing.
    static void animateWithDuration(double duration, const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion = {});
    static void animateWithDuration(double duration, double delay, unsigned options,
                                    const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion = {});
    // Stops the animations of this view (their completions get finished = false).
    void removeAllAnimations();

protected:
    virtual void layoutSubviews() {}
    // Tells the renderer of the tree, if any, that a property changed.
    void didChange(ViewProperty property);

private:
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void detach(const View& view);
    void resizeSubviews(Size oldSize);
    void applyAutoresizing(Size delta);
    std::size_t indexOf(const View& view) const;
    void willAnimate();

    std::uint64_t id_;
    Rect frame_;
    Point boundsOrigin_;
    unsigned autoresizingMask_ = autoresizingNone;
    bool translatesAutoresizing_ = true;
    double alpha_ = 1;
    bool hidden_ = false;
    bool userInteractionEnabled_ = true;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    double cornerRadius_ = 0;
    bool clipsToBounds_ = false;
    int tag_ = 0;
    std::string accessibilityLabel_;
    std::string accessibilityIdentifier_;
    bool accessibilityElement_ = false;
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    bool needsLayout_ = true;
    std::function<void()> layoutObserver_;
    std::shared_ptr<Renderer> renderer_;
};

}  // namespace platform
