/*
 * Runs view changes at once and works out, on demand, what the screen shows between the old and
 * new values. While animate() runs its block, views report through willChange() and their old
 * state is recorded; the views that really changed become the tracks of a block in blocks_, which
 * a queue timer later removes. Nothing is updated per frame: the presentation functions
 * interpolate from the clock whenever asked. blocks_ stays in creation order, which is how the
 * newest animation is found.
 */
#include "platform/screen/Animator.h"

#include <algorithm>

#include "platform/screen/View.h"

namespace platform {

struct Animator::Recording {
    const Animator* animator = nullptr;
    std::vector<Track> tracks;
};

// Makes a recording the active one for the life of the scope.
class Animator::ActiveRecording {
public:
    explicit ActiveRecording(Recording& recording) : outer_(activeRecording_) {
        activeRecording_ = &recording;
    }
    // The outer recording is put back even when the block throws, so an animate() call nested in
    // another's block records its own changes and the outer one then carries on.
    ~ActiveRecording() { activeRecording_ = outer_; }
    ActiveRecording(const ActiveRecording&) = delete;
    ActiveRecording& operator=(const ActiveRecording&) = delete;

private:
    Recording* outer_;
};

thread_local Animator::Recording* Animator::activeRecording_ = nullptr;

namespace {

double lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

Rect lerp(const Rect& from, const Rect& to, double t) {
    return {lerp(from.x(), to.x(), t), lerp(from.y(), to.y(), t), lerp(from.width(), to.width(), t),
            lerp(from.height(), to.height(), t)};
}

}  // namespace

Animator::Animator(MainQueue& queue) : queue_(queue) {}

Animator::~Animator() {
    // The timers capture this, so none may fire after destruction; completions of blocks still
    // running are dropped without a call.
    for (const Block& block : blocks_) queue_.cancel(block.timer);
}

void Animator::willChange(View& view) {
    if (activeRecording_ != nullptr) activeRecording_->animator->record(view, *activeRecording_);
}

void Animator::record(View& view, Recording& recording) const {
    // Only the first change of a view counts: by the second, its model may already hold a new
    // value instead of the starting point.
    for (const Track& track : recording.tracks) {
        if (track.key == &view) return;
    }
    Track track;
    track.view = view.weak_from_this();
    track.key = &view;
    // Starts from what is on screen: one second into a four-second fade from 0 to 1, a new
    // animation starts at 0.25, although the model already says 1.
    track.fromAlpha = presentationAlpha(view);
    track.fromFrame = presentationFrame(view);
    recording.tracks.push_back(track);
}

void Animator::animate(double duration, double delay, unsigned /*options*/,
                       const std::function<void()>& animations, Completion completion) {
    duration = std::max(0.0, duration);
    delay = std::max(0.0, delay);
    Recording recording;
    recording.animator = this;
    {
        ActiveRecording active(recording);
        if (animations) animations();
    }

    Block block;
    block.id = nextId_++;
    block.start = queue_.clock().now() + delay;
    block.end = block.start + duration;
    block.completion = std::move(completion);
    for (Track& track : recording.tracks) {
        auto view = track.view.lock();
        if (!view) continue;
        track.toAlpha = view->alpha();
        track.toFrame = view->frame();
        // An unchanged view gets no track, but the block is still stored, so its completion runs
        // even when nothing moved.
        if (track.toAlpha != track.fromAlpha || track.toFrame != track.fromFrame)
            block.tracks.push_back(track);
    }
    const std::uint64_t id = block.id;
    block.timer = queue_.postAfter(delay + duration, [this, id] { complete(id); });
    blocks_.push_back(std::move(block));
}

void Animator::complete(std::uint64_t id) {
    auto found =
        std::find_if(blocks_.begin(), blocks_.end(), [id](const Block& b) { return b.id == id; });
    if (found == blocks_.end()) return;
    // The completion may call animate() or removeAllAnimations(), which change blocks_, so the
    // block is taken out before the call.
    Completion completion = std::move(found->completion);
    blocks_.erase(found);
    if (completion) completion(true);
}

void Animator::removeAllAnimations(const View& view) {
    std::vector<Completion> ended;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        const bool touches = std::any_of(it->tracks.begin(), it->tracks.end(),
                                         [&](const Track& track) { return track.shows(view); });
        if (!touches) {
            ++it;
            continue;
        }
        // The whole block ends, so other views changed in it lose this animation too.
        queue_.cancel(it->timer);
        ended.push_back(std::move(it->completion));
        it = blocks_.erase(it);
    }
    for (Completion& completion : ended) {
        if (completion) queue_.post([completion = std::move(completion)] { completion(false); });
    }
}

bool Animator::isAnimating(const View& view) const {
    const Block* block = nullptr;
    return newestTrack(view, &block) != nullptr;
}

const Animator::Track* Animator::newestTrack(const View& view, const Block** block) const {
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
        for (const Track& track : it->tracks) {
            if (track.shows(view)) {
                *block = &*it;
                return &track;
            }
        }
    }
    return nullptr;
}

double Animator::progress(const Block& block) const {
    const double now = queue_.clock().now();
    // When start and end are equal, one of these two returns applies, so the division never sees a
    // zero length.
    if (now <= block.start) return 0;
    if (now >= block.end) return 1;
    return (now - block.start) / (block.end - block.start);
}

double Animator::presentationAlpha(const View& view) const {
    const Block* block = nullptr;
    const Track* track = newestTrack(view, &block);
    if (track == nullptr) return view.alpha();
    return lerp(track->fromAlpha, track->toAlpha, progress(*block));
}

Rect Animator::presentationFrame(const View& view) const {
    const Block* block = nullptr;
    const Track* track = newestTrack(view, &block);
    if (track == nullptr) return view.frame();
    return lerp(track->fromFrame, track->toFrame, progress(*block));
}

}  // namespace platform
