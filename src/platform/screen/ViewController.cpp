/*
 * Implements a screen's view loading, appearance state, child list and lookups through its
 * ancestors. An appearance change has two halves, a begin and an end, and each reaches this screen
 * before the children it shows. Children sit in one of two lists, current or leaving, and a raw
 * parent link leads back up; searches for a window, a coordinator or an enclosing container climb
 * that link. Containers take children out with replaceChildren or beginRemovingChild and later
 * call finishRemovingChild to cut the link. Presenting and dismissing are handed to
 * ModalPresentation, and segues come from the storyboard.
 */
#include "platform/screen/ViewController.h"

#include <algorithm>

#include "platform/screen/ModalPresentation.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/StoryboardSegue.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/Window.h"

namespace platform {
namespace {

// The search starts at the parent, so a navigation controller asking for its own kind gets an
// enclosing one or null, not itself.
template <class Container>
std::shared_ptr<Container> nearest(const ViewController* from) {
    for (auto parent = from->parentViewController(); parent;
         parent = parent->parentViewController()) {
        if (auto found = std::dynamic_pointer_cast<Container>(parent)) return found;
    }
    return nullptr;
}

}  // namespace

ViewController::ViewController()
    : navigationItem_(std::make_shared<NavigationItem>()),
      tabBarItem_(std::make_shared<TabBarItem>()) {}

// Children and the presented screen may have other owners and outlive this object. Their raw back
// links are cleared here, including those of leaving children, which still point to this parent.
ViewController::~ViewController() {
    for (const auto& child : children_) child->parent_ = nullptr;
    for (const auto& child : leaving_) child->parent_ = nullptr;
    if (presented_) presented_->presenting_ = nullptr;
}

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        // An override of loadView must set the view before it calls view(): while view_ is null,
        // view() would enter loadView again without end. By the time viewDidLoad runs the view is
        // set, so it may use view() freely.
        loadView();
        if (!view_) setView(std::make_shared<View>());
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    view_ = std::move(view);
    if (!view_) return;
    // The screen owns the view and the view owns this observer, so a strong capture would form a
    // cycle and keep both alive. The weak link is empty until a shared_ptr owns the screen, which
    // is not yet so inside a constructor.
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    view_->setLayoutObserver([weakSelf] {
        if (auto self = weakSelf.lock()) self->viewDidLayoutSubviews();
    });
}

void ViewController::loadView() {
    setView(std::make_shared<View>());
}

bool ViewController::isShowing() const {
    return appearance_ == AppearanceState::appearing || appearance_ == AppearanceState::appeared;
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    // Compares with isShowing(), not the exact state, so a transition can be reversed midway: a
    // disappearing screen told to appear goes straight to appearing, and the next
    // endAppearanceTransition then reports viewDidAppear.
    if (isAppearing == isShowing()) return;
    // Holds the screen until the function returns, as the callbacks below may drop its last other
    // owner.
    auto keep = weak_from_this().lock();
    appearance_ = isAppearing ? AppearanceState::appearing : AppearanceState::disappearing;
    // Remembered for the end call, which takes no argument, so that the will and did callbacks
    // report the same flag.
    appearanceAnimated_ = animated;
    callWillAppearance(isAppearing, animated);
    forEachAppearanceChild(
        [&](ViewController& child) { child.beginAppearanceTransition(isAppearing, animated); });
}

void ViewController::callWillAppearance(bool appearing, bool animated) {
    if (appearing) {
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
}

void ViewController::endAppearanceTransition() {
    auto keep = weak_from_this().lock();
    if (appearance_ == AppearanceState::appearing) {
        appearance_ = AppearanceState::appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::disappearing) {
        appearance_ = AppearanceState::disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // Already settled: a second end call stops here and the children are not told either.
        return;
    }
    forEachAppearanceChild([](ViewController& child) { child.endAppearanceTransition(); });
}

void ViewController::forEachAppearanceChild(
    const std::function<void(ViewController&)>& action) const {
    // Walks a list returned by value, so a callback may change children_ without upsetting the
    // loop, and the listed children stay alive until it ends.
    for (const auto& child : appearanceChildren()) action(*child);
}

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() const {
    std::vector<std::shared_ptr<ViewController>> shown;
    // Reads view_ directly instead of view(), so asking which children are shown does not load a
    // view.
    if (!view_) return shown;
    for (const auto& child : children_) {
        if (child->view_ && child->view_->isDescendantOfView(*view_)) shown.push_back(child);
    }
    return shown;
}

std::shared_ptr<TransitionCoordinator> ViewController::transitionCoordinator() const {
    for (const ViewController* screen = this; screen != nullptr; screen = screen->parent_) {
        if (screen->coordinator_) return screen->coordinator_;
    }
    return nullptr;
}

void ViewController::setTitle(std::string title) {
    title_ = std::move(title);
    navigationItem_->setTitle(title_);
    tabBarItem_->setTitle(title_);
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    tabBarItem_ = item ? std::move(item) : std::make_shared<TabBarItem>();
}

// With no navigation controller above, or with its bar hidden, the result is 20, the status bar
// alone; otherwise NavigationBar::height is added.
double ViewController::topLayoutGuideLength() const {
    auto navigation = nearest<NavigationController>(this);
    const bool barShown = navigation && !navigation->isNavigationBarHidden();
    return statusBarHeight + (barShown ? NavigationBar::height : 0);
}

std::shared_ptr<ViewController> ViewController::parentViewController() const {
    return parent_ ? parent_->weak_from_this().lock() : nullptr;
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    return nearest<NavigationController>(this);
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    return nearest<TabBarController>(this);
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this || child->parent_ == this) return;
    child->removeFromParentViewController();
    adoptChild(child);
}

void ViewController::removeFromParentViewController() {
    if (parent_ == nullptr) return;
    // The parent's lists may hold the last reference to this screen; without this one, the write
    // to parent_ below could touch a destroyed object.
    auto keep = weak_from_this().lock();
    auto isThis = [this](const std::shared_ptr<ViewController>& child) {
        return child.get() == this;
    };
    std::erase_if(parent_->children_, isThis);
    std::erase_if(parent_->leaving_, isThis);
    parent_ = nullptr;
}

void ViewController::adoptChild(const std::shared_ptr<ViewController>& child) {
    if (child->parent_ != nullptr && child->parent_ != this)
        child->removeFromParentViewController();
    // A child that comes back while still leaving is taken off that list, so a later
    // finishRemovingChild for the earlier removal finds nothing and leaves the parent link in
    // place.
    std::erase(leaving_, child);
    if (std::find(children_.begin(), children_.end(), child) == children_.end())
        children_.push_back(child);
    child->parent_ = this;
}

std::vector<std::shared_ptr<ViewController>> ViewController::replaceChildren(
    const std::vector<std::shared_ptr<ViewController>>& children) {
    // Collected before children_ is overwritten. Going from [A, B, C] to [A, D] returns [B, C] and
    // adds them to leaving_, while D is first released by any other parent and then linked here.
    std::vector<std::shared_ptr<ViewController>> removed;
    for (const auto& old : children_) {
        if (std::find(children.begin(), children.end(), old) == children.end())
            removed.push_back(old);
    }
    for (const auto& child : children) {
        if (child->parent_ != nullptr && child->parent_ != this)
            child->removeFromParentViewController();
        std::erase(leaving_, child);
        child->parent_ = this;
    }
    children_ = children;
    for (const auto& child : removed) leaving_.push_back(child);
    return removed;
}

void ViewController::beginRemovingChild(const std::shared_ptr<ViewController>& child) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    children_.erase(found);
    leaving_.push_back(child);
}

void ViewController::finishRemovingChild(ViewController& child) {
    auto isChild = [&](const std::shared_ptr<ViewController>& c) { return c.get() == &child; };
    auto found = std::find_if(leaving_.begin(), leaving_.end(), isChild);
    if (found == leaving_.end()) return;
    // The caller passes a plain reference, and leaving_ may be the child's last owner, so it is
    // held while its link is cleared. The link stays if the child is also in children_.
    auto keep = *found;
    leaving_.erase(found);
    if (std::none_of(children_.begin(), children_.end(), isChild)) child.parent_ = nullptr;
}

Window* ViewController::window() const {
    const ViewController* screen = this;
    while (screen != nullptr) {
        if (screen->window_ != nullptr) return screen->window_;
        // Parents come before presenters: a screen inside a presented container climbs to that
        // container first, then crosses to the presenting screen, until some screen has a window.
        screen = screen->parent_ != nullptr ? screen->parent_ : screen->presenting_;
    }
    return nullptr;
}

ViewController* ViewController::presentationContext() {
    ViewController* context = this;
    while (context->parent_ != nullptr) context = context->parent_;
    return context;
}

// Presentation links are kept on the outermost container, so a nested screen answers with that
// container's presenter.
std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    const ViewController* context = this;
    while (context->parent_ != nullptr) context = context->parent_;
    return context->presenting_ ? context->presenting_->weak_from_this().lock() : nullptr;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    const ViewController* context = this;
    while (context->parent_ != nullptr) context = context->parent_;
    return context->presented_;
}

bool ViewController::presentViewController(std::shared_ptr<ViewController> screen, bool animated,
                                           Completion completion) {
    return ModalPresentation::present(*this, std::move(screen), animated, std::move(completion));
}

bool ViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
    return ModalPresentation::dismiss(*this, animated, std::move(completion));
}

bool ViewController::performSegueWithIdentifier(const std::string& identifier,
                                                const std::any& sender) {
    if (!storyboard_) return false;
    // Keeps this screen alive through prepareForSegue and perform. shared_from_this throws if no
    // shared_ptr owns the screen.
    auto self = shared_from_this();
    auto segue = storyboard_->segueWithIdentifier(identifier, self);
    if (!segue) return false;
    prepareForSegue(*segue, sender);
    segue->perform();
    return true;
}

bool ViewController::triggerSegueWithIdentifier(const std::string& identifier,
                                                const std::any& sender) {
    if (!shouldPerformSegueWithIdentifier(identifier, sender)) return false;
    return performSegueWithIdentifier(identifier, sender);
}

void ViewController::withTransitions(const Step& start) {
    if (TransitionRunner* runner = transitionRunner()) {
        runner->perform(start);
    } else {
        start();
    }
}

TransitionRunner* ViewController::transitionRunner() const {
    // Looked up on each call, since the window reached depends on parent and presenting links that
    // change.
    Window* window = this->window();
    return window ? &window->transitions() : nullptr;
}

void ViewController::mountView(ViewController& child, View& container,
                               const std::shared_ptr<View>& below) {
    const auto& view = child.view();
    view->setAutoresizingMask(View::flexibleWidth | View::flexibleHeight);
    view->setFrame(container.bounds());
    // A view already in the container keeps its place in the stacking order unless a sibling to go
    // below is given.
    if (view->superview().get() != &container || below)
        container.insertSubviewBelowSubview(view, below);
    view->layoutIfNeeded();
}

void ViewController::unmountView(ViewController& child, const View& container) {
    // Skips a view that has since moved to another superview, and does not load one merely to
    // remove it.
    if (child.view_ && child.view_->superview().get() == &container)
        child.view_->removeFromSuperview();
}

void ViewController::stackChanged() {
    if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

}  // namespace platform
