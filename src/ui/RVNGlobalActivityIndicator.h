#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/MainQueue.h"
#include "platform/screen/ActivityIndicatorView.h"
#include "platform/screen/Label.h"
#include "platform/screen/View.h"
#include "ui/RVNDelayedRequests.h"

// The one loading indicator of the application: a small white box with a spinner and a text
// in the middle of the view that waits. It can lock that view against touches, says after
// ten seconds that loading takes longer than usual, gives up after thirty-two seconds with a
// no-connection text and hides itself with a short fade. Main thread only.
class RVNGlobalActivityIndicator : public platform::View {
public:
    static constexpr const char* loadingTextKey = "SPINNER_LOADING";
    static constexpr const char* stillLoadingTextKey = "SPINNER_STILL_LOADING";
    static constexpr const char* timeoutTextKey = "NO_CONNECTION_INTERNET_TITLE";

    static constexpr double stillLoadingDelay = 10;
    static constexpr double timeoutDelay = 32;
    static constexpr double stopAfterTimeoutDelay = 3;
    static constexpr double showDelay = 0.1;
    static constexpr double hideDelay = 0.3;
    static constexpr double showDuration = 0.2;
    static constexpr double widenDuration = 0.2;
    static constexpr double textFadeDuration = 0.3;
    static constexpr double hideDuration = 0.3;
    static constexpr double boxWidth = 100;
    static constexpr double wideBoxWidth = 140;
    static constexpr double boxHeight = 44;

    explicit RVNGlobalActivityIndicator(platform::MainQueue& queue);
    std::string className() const override { return "RVNGlobalActivityIndicator"; }

    // The current environment's indicator, created on first use.
    static RVNGlobalActivityIndicator& sharedLoader();

    // Shows the indicator in the view at once; after the delay it starts the timers and, when
    // lockUI is true, locks the view against touches.
    void startLoadingInView(const std::shared_ptr<platform::View>& view, double delay, bool lockUI);
    // Stops the timers and hides the indicator with a fade.
    void stopLoadingAnimated();

    // The steps, each also run on its own by the timers.
    void startLoadingAnimatedLockUI(bool lockUI);
    void animateShow(bool lockUI);
    void showIsStillLoadingLabel();
    void stopLoadingTimeout();
    void animateHide();

    bool hasTimer() const { return timer_.has_value(); }
    const std::shared_ptr<platform::Label>& isStillLoadingLabel() const { return label_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityIndicatorView() const { return spinner_; }

private:
    void timerWith6IntervalBeforeShowingLoadingText();
    void placeInContainer(platform::View& container);
    void placeSpinner();
    void placeLabel();
    void ensureLabel();
    void setBoxWidth(double width);
    void lockContainer(bool lockUI);
    void unlockContainer();
    void cancelStarts();
    std::string text(const char* key) const;

    platform::MainQueue& queue_;
    RVNDelayedRequests requests_;
    std::optional<platform::MainQueue::TaskId> timer_;
    std::shared_ptr<platform::Label> label_;
    std::shared_ptr<platform::ActivityIndicatorView> spinner_;
    std::weak_ptr<platform::View> lockedContainer_;
    // Counts starts, so that a fade-out overtaken by a new start leaves the new one alone.
    unsigned long generation_ = 0;
};
