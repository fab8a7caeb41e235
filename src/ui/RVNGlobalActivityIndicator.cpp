/*
 * Drives a small box through delayed requests and animations. startLoadingInView places the box at
 * once and posts startLoadingAnimatedLockUI, which posts the fade-in and the timeout; the
 * fade-in's completion applies the lock. A stop, whether called or reached through the timeout,
 * cancels pending starts, fade-ins and timers and posts the fade-out, whose completion unlocks the
 * view and drops the label. generation_ rises with each start, and the completions of both fades
 * compare it with the value they captured before touching the container.
 */
#include "ui/RVNGlobalActivityIndicator.h"

#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/screen/Animator.h"
#include "platform/screen/Color.h"
#include "services/DebugLog.h"
#include "ui/ViewConstraintHelpers.h"
#include "ui/ViewFrameCentering.h"

using platform::ActivityIndicatorView;
using platform::Label;
using platform::Rect;
using platform::View;

namespace {

constexpr double boxCornerRadius = 7;
constexpr double spinnerLeft = 10;
constexpr double labelLeft = 40;
constexpr double labelFontSize = 14;
constexpr int labelLines = 2;
constexpr Rect labelFrame{0, 50, 100, 40};

// Keys for requests_. withLock adds "1" or "0" to the two that end in a colon, so a locking
// fade-in waits under "animateShow:1" and must be cancelled under that same name.
const char* const showRequest = "animateShow:";
const char* const hideRequest = "animateHide";
const char* const startRequest = "startLoadingAnimatedLockUI:";
const char* const stillLoadingRequest = "showIsStillLoadingLabel";
const char* const timeoutRequest = "stopLoadingTimeout";
const char* const stopRequest = "stopLoadingAnimated";

// Delayed calls that take the lock value are told apart by it.
std::string withLock(const char* request, bool lockUI) { return std::string(request) + (lockUI ? "1" : "0"); }

// Shared ownership is needed here: placeInContainer calls shared_from_this, which works only on an
// object held by a shared_ptr.
struct SharedLoader {
    std::shared_ptr<RVNGlobalActivityIndicator> indicator;
};

void removeOwnConstraints(View& view) {
    const auto own = view.constraints();
    view.removeConstraints(own);
}

}  // namespace

RVNGlobalActivityIndicator::RVNGlobalActivityIndicator(platform::MainQueue& queue)
    : View(Rect{0, 0, 100, 100}), queue_(queue), requests_(queue) {
    setAlpha(0);
}

RVNGlobalActivityIndicator& RVNGlobalActivityIndicator::sharedLoader() {
    auto& environment = platform::Environment::current();
    return *environment
                .shared<SharedLoader>([&environment] {
                    return std::make_unique<SharedLoader>(SharedLoader{
                        std::make_shared<RVNGlobalActivityIndicator>(environment.mainQueue())});
                })
                .indicator;
}

void RVNGlobalActivityIndicator::startLoadingInView(const std::shared_ptr<View>& view, double delay, bool lockUI) {
    if (!view) return;
    // Makes the completions of fades begun before this start stand down.
    ++generation_;
    // Moving to another view frees the old one first, while superview() still returns it; a
    // restart in the same view leaves its lock as it is.
    if (auto locked = lockedContainer_.lock(); locked && locked != view) unlockContainer();
    placeInContainer(*view);
    placeSpinner();
    placeLabel();
    requests_.perform(withLock(startRequest, lockUI), delay, [this, lockUI] { startLoadingAnimatedLockUI(lockUI); });
}

// Joins the container before clearing the constraints left by an earlier start, then adds new
// ones. The constraints of the spinner and label are added by placeSpinner and placeLabel, so
// those must follow this call.
void RVNGlobalActivityIndicator::placeInContainer(View& container) {
    // Leaves nothing of itself in the view it was in before.
    if (auto previous = superview(); previous && previous.get() != &container) {
        rvn_removeAllConstraintsForView(*previous, *this);
    }
    container.addSubview(shared_from_this());
    rvn_removeAllConstraintsForView(container, *this);
    removeOwnConstraints(*this);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // Stays in the middle when the view it waits in is laid out (or resized) after the start.
    setAutoresizingMask(flexibleLeftMargin | flexibleRightMargin | flexibleTopMargin | flexibleBottomMargin);
    setBackgroundColor(platform::Color::white());
    setCornerRadius(boxCornerRadius);
    setAlpha(1);
    addSizeConstraint(*this, boxWidth, boxHeight);
    addConstraintCenterView(container, shared_from_this());
    setBoxWidth(boxWidth);
}

// The spinner is made once and kept between loads, unlike the label, which animateHide drops.
void RVNGlobalActivityIndicator::placeSpinner() {
    if (!spinner_) {
        spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::gray);
        addSubview(spinner_);
        spinner_->startAnimating();
    }
    rvn_addConstraintCenterYForView(*this, spinner_);
    addLeftConstraint(*this, spinnerLeft, spinner_);
    Rect frame = spinner_->frame();
    frame.origin.x = spinnerLeft;
    spinner_->setFrame(frame);
    centerYInSuperview(*spinner_);
}

void RVNGlobalActivityIndicator::placeLabel() {
    // Only a new label gets the loading text; after a full fade-out label_ is empty, so the next
    // load begins with that text again.
    if (!label_) {
        ensureLabel();
        label_->setText(text(loadingTextKey));
    }
    label_->setAlpha(1);
    rvn_addConstraintCenterYForView(*this, label_);
    addLeftConstraint(*this, labelLeft, label_);
    addSizeConstraint(*label_, boxWidth, boxHeight);
    label_->setFrame(Rect{labelLeft, 0, boxWidth, boxHeight});
    centerYInSuperview(*label_);
}

void RVNGlobalActivityIndicator::ensureLabel() {
    if (!label_) {
        label_ = std::make_shared<Label>(labelFrame);
        label_->setTextColor(platform::Color::black());
        label_->setBackgroundColor(platform::Color::clear());
        label_->setTextAlignment(platform::TextAlignment::left);
        label_->setFontSize(labelFontSize);
        label_->setNumberOfLines(labelLines);
    }
    if (label_->superview().get() != this) addSubview(label_);
    label_->setAlpha(1);
}

// Size first, then centring: in a view 320 points wide, going from 100 to 140 moves the left edge
// from 110 to 90.
void RVNGlobalActivityIndicator::setBoxWidth(double width) {
    Rect frame = this->frame();
    frame.size = {width, boxHeight};
    setFrame(frame);
    centerXandYInSuperview(*this);
}

// Each perform adds a request rather than replacing one, so the old fade-in and timeout are
// cancelled first; the 32 seconds then count from this run.
void RVNGlobalActivityIndicator::startLoadingAnimatedLockUI(bool lockUI) {
    timerWith6IntervalBeforeShowingLoadingText();
    if (label_) addSizeConstraint(*label_, boxWidth, boxHeight);
    layoutIfNeeded();
    requests_.cancel(stillLoadingRequest);
    // Keeps a stop made just before from fading out the new load.
    requests_.cancel(hideRequest);
    requests_.cancel(withLock(showRequest, lockUI));
    requests_.cancel(timeoutRequest);
    requests_.perform(withLock(showRequest, lockUI), showDelay, [this, lockUI] { animateShow(lockUI); });
    requests_.perform(timeoutRequest, timeoutDelay, [this] { stopLoadingTimeout(); });
}

// The still-loading timer fires once, after ten seconds; a pending one is kept.
void RVNGlobalActivityIndicator::timerWith6IntervalBeforeShowingLoadingText() {
    if (timer_) return;
    timer_ = queue_.postAfter(stillLoadingDelay, [this] {
        timer_.reset();
        showIsStillLoadingLabel();
    });
}

void RVNGlobalActivityIndicator::animateShow(bool lockUI) {
    // Needed after a timeout, which stopped the spinner.
    if (spinner_) spinner_->startAnimating();
    const auto generation = generation_;
    View::animateWithDuration(showDuration, 0, platform::animationOptionBeginFromCurrentState,
                              [this] { setAlpha(1); },
                              [this, lockUI, generation](bool) {
                                  // Locks only if no other start came during the fade, since that
                                  // start may wait in another view.
                                  if (generation == generation_) lockContainer(lockUI);
                              });
}

void RVNGlobalActivityIndicator::showIsStillLoadingLabel() {
    ensureLabel();
    layoutIfNeeded();
    View::animateWithDuration(widenDuration,
                              [this] {
                                  addSizeConstraint(*this, wideBoxWidth, boxHeight);
                                  // The label starts at 40 and is 100 wide, so a box of 140 just
                                  // holds it.
                                  setBoxWidth(wideBoxWidth);
                                  layoutIfNeeded();
                              },
                              [this](bool) {
                                  if (!label_) return;
                                  label_->setText(text(stillLoadingTextKey));
                                  View::animateWithDuration(textFadeDuration, [this] { label_->setAlpha(1); });
                              });
}

// Leaves the timeout text up for three seconds and then goes through the normal stop. Counted from
// startLoadingAnimatedLockUI, that is 32 + 3 + 0.3 until the fade starts and 0.3 of fade, about
// 35.6 seconds.
void RVNGlobalActivityIndicator::stopLoadingTimeout() {
    if (spinner_) spinner_->stopAnimating();
    if (label_) label_->setText(text(timeoutTextKey));
    requests_.perform(stopRequest, stopAfterTimeoutDelay, [this] { stopLoadingAnimated(); });
}

void RVNGlobalActivityIndicator::stopLoadingAnimated() {
    if (timer_) queue_.cancel(*timer_);
    timer_.reset();
    requests_.cancel(stillLoadingRequest);
    // A second stop restarts the 0.3 seconds instead of queuing a second fade-out.
    requests_.cancel(hideRequest);
    requests_.cancel(timeoutRequest);
    cancelStarts();
    requests_.perform(hideRequest, hideDelay, [this] { animateHide(); });
}

// A stop cancels pending starts and fade-ins whatever their lock value, so that a start
// made without a lock cannot show the indicator after the screen stopped it.
void RVNGlobalActivityIndicator::cancelStarts() {
    for (bool lockUI : {true, false}) {
        requests_.cancel(withLock(showRequest, lockUI));
        requests_.cancel(withLock(startRequest, lockUI));
    }
}

void RVNGlobalActivityIndicator::animateHide() {
    // Drops the stop that a timeout may have posted, now that the fade-out runs anyway.
    requests_.cancel(stopRequest);
    const auto generation = generation_;
    View::animateWithDuration(hideDuration, 0, platform::animationOptionBeginFromCurrentState,
                              [this] { setAlpha(0); },
                              [this, generation](bool) {
                                  if (generation != generation_) return;
                                  unlockContainer();
                                  if (label_) addSizeConstraint(*label_, boxWidth, boxHeight);
                                  // The box itself stays in the container at alpha 0; only its
                                  // constraints there are removed.
                                  if (auto container = superview()) {
                                      rvn_removeAllConstraintsForView(*container, *this);
                                      container->layoutIfNeeded();
                                  }
                                  // The superview holds the label too, so resetting label_ alone
                                  // would leave it in the box.
                                  if (label_) label_->removeFromSuperview();
                                  label_.reset();
                                  removeOwnConstraints(*this);
                              });
}

// Without a superview there is nothing to lock. With lockUI false touches are turned on, and
// lockedContainer_ is recorded only for a real lock, weakly, so it does not keep the view alive.
void RVNGlobalActivityIndicator::lockContainer(bool lockUI) {
    auto container = superview();
    if (!container) return;
    container->setUserInteractionEnabled(!lockUI);
    if (lockUI) lockedContainer_ = container;
}

// Gives touches back to the view the indicator locked, also when it has moved on since.
void RVNGlobalActivityIndicator::unlockContainer() {
    if (auto locked = lockedContainer_.lock()) locked->setUserInteractionEnabled(true);
    lockedContainer_.reset();
    // Runs whether or not this object locked the superview, so touches disabled there by other
    // code come back too.
    if (auto container = superview()) container->setUserInteractionEnabled(true);
}

std::string RVNGlobalActivityIndicator::text(const char* key) const {
    return platform::Environment::current().localization().lookup(key);
}
