#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/MainQueue.h"
#include "platform/screen/Geometry.h"

namespace platform {

class View;

enum AnimationOptions : unsigned {
    animationOptionsNone = 0,
    animationOptionAllowUserInteraction = 1u << 1,
    animationOptionBeginFromCurrentState = 1u << 2,
    animationOptionCurveEaseInOut = 0,
    animationOptionCurveEaseIn = 1u << 16,
    animationOptionCurveEaseOut = 2u << 16,
    animationOptionCurveLinear = 3u << 16,
};

// Animations of views on the main queue's clock, as the platform's model layer sees them:
//  - animate() runs the animations block at once, so the model values (alpha, frame, ...) are
//    the final ones as soon as it returns, with or without a delay;
//  - what the screen shows meanwhile (presentationAlpha / presentationFrame) stays at the old
//    value until the delay has passed and then moves linearly to the new value over the
//    duration, whatever the curve option says;
//  - the completion runs on the main queue with finished = true once delay + duration have
//    passed (a zero-length animation completes on the next turn of the queue);
//  - removeAllAnimations(view) ends every running animation that changed the view: its
//    completion runs on the next turn with finished = false, and the view shows its model values.
// Every animation starts from what the screen shows at that moment; when several animations
// changed one view, the newest decides what it shows. Main thread only.
class Animator {
public:
    using Completion = std::function<void(bool finished)>;

    explicit Animator(MainQueue& queue);
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    void animate(double duration, double delay, unsigned options,
                 const std::function<void()>& animations, Completion completion = {});
    void animate(double duration, const std::function<void()>& animations,
                 Completion completion = {}) {
        animate(duration, 0, animationOptionsNone, animations, std::move(completion));
    }

    void removeAllAnimations(const View& view);
    bool isAnimating(const View& view) const;
    std::size_t runningCount() const { return blocks_.size(); }

    double presentationAlpha(const View& view) const;
    Rect presentationFrame(const View& view) const;

    // Called by a view before one of its animatable properties changes; records the view in
    // the animation block being run, if any.
    static void willChange(View& view);

private:
    struct Track {
        std::weak_ptr<View> view;
        const View* key = nullptr;
        double fromAlpha = 1;
        double toAlpha = 1;
        Rect fromFrame;
        Rect toFrame;
        bool shows(const View& other) const { return key == &other && !view.expired(); }
    };
    struct Block {
        std::uint64_t id = 0;
        double start = 0;
        double end = 0;
        std::vector<Track> tracks;
        Completion completion;
        MainQueue::TaskId timer = 0;
    };
    struct Recording;
    class ActiveRecording;
    static thread_local Recording* activeRecording_;

    void record(View& view, Recording& recording) const;
    void complete(std::uint64_t id);
    const Track* newestTrack(const View& view, const Block** block) const;
    double progress(const Block& block) const;

    MainQueue& queue_;
    std::vector<Block> blocks_;
    std::uint64_t nextId_ = 1;
};

}  // namespace platform
