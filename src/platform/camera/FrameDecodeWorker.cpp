/*
 * Passes frames from submit() to a decoding thread through the single slot waiting_, and posts the
 * results to the main queue. mutex_ guards the slot and the ending flag. The destructor sets the
 * flag and joins the thread.
 */
#include "platform/camera/FrameDecodeWorker.h"

namespace platform {

FrameDecodeWorker::FrameDecodeWorker(MainQueue& queue, std::shared_ptr<ImageScanner> scanner, Result result)
    : queue_(queue),
      scanner_(std::move(scanner)),
      result_(std::make_shared<Result>(std::move(result))),
      thread_([this] { run(); }) {}

FrameDecodeWorker::~FrameDecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void FrameDecodeWorker::submit(std::shared_ptr<const GreyImage> frame) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(frame);
    }
    wake_.notify_one();
}

void FrameDecodeWorker::run() {
    // Posted results hold this weak pointer, so one that runs after the worker is destroyed finds
    // nothing to call.
    const std::weak_ptr<Result> result = result_;
    while (true) {
        std::shared_ptr<const GreyImage> frame;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || waiting_; });
            // Tested before the slot is emptied, so a frame still waiting at the end is dropped
            // undecoded.
            if (ending_) return;
            frame = std::move(waiting_);
        }
        // Scanned without mutex_, so submit() does not wait for a decode.
        SymbolSet symbols = scanner_->scan(*frame);
        queue_.post([result, frame, symbols = std::move(symbols)]() mutable {
            // The lock keeps the callback alive even if it destroys this worker while it runs.
            if (auto deliver = result.lock()) (*deliver)(std::move(frame), std::move(symbols));
        });
    }
}

}  // namespace platform
