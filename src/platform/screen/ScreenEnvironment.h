#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/screen/Animator.h"
#include "platform/screen/Renderer.h"

namespace platform {

class AlertView;
class Storyboard;
class Window;

// What the screen model of one run shares: the main queue its transitions and animations
// run on, the animator, the renderer new windows attach, the registered storyboards, the
// visible alert views and the key window. current() is the one of the current platform
// Environment, created on first use; tests may also make their own.
class ScreenEnvironment {
public:
    // How long an animated screen transition (push, pop, present, dismiss) takes.
    static constexpr double defaultTransitionDuration = 0.35;

    explicit ScreenEnvironment(MainQueue& queue);
    ~ScreenEnvironment();
    ScreenEnvironment(const ScreenEnvironment&) = delete;
    ScreenEnvironment& operator=(const ScreenEnvironment&) = delete;

    static ScreenEnvironment& current();

    MainQueue& mainQueue() { return queue_; }
    Animator& animator() { return animator_; }
    double transitionDuration() const { return transitionDuration_; }
    void setTransitionDuration(double seconds) { transitionDuration_ = seconds; }

    // Attached to the view of every window created afterwards; none (headless) by default.
    const std::shared_ptr<Renderer>& renderer() const { return renderer_; }
    void setRenderer(std::shared_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

    // Storyboards by name; registering a name again replaces the earlier one.
    void registerStoryboard(std::shared_ptr<Storyboard> storyboard);
    std::shared_ptr<Storyboard> storyboard(const std::string& name) const;

    // Alert views on screen, oldest first (AlertView::show adds, dismissal removes).
    const std::vector<std::shared_ptr<AlertView>>& visibleAlertViews() const { return alertViews_; }
    void alertViewShown(std::shared_ptr<AlertView> alert);
    void alertViewDismissed(const AlertView& alert);

    Window* keyWindow() const { return keyWindow_; }
    void setKeyWindow(Window* window) { keyWindow_ = window; }

private:
    MainQueue& queue_;
    Animator animator_;
    double transitionDuration_ = defaultTransitionDuration;
    std::shared_ptr<Renderer> renderer_;
    std::map<std::string, std::shared_ptr<Storyboard>> storyboards_;
    std::vector<std::shared_ptr<AlertView>> alertViews_;
    Window* keyWindow_ = nullptr;
};

}  // namespace platform
