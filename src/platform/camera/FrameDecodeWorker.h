#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/MainQueue.h"
#include "platform/camera/BarcodeSymbol.h"
#include "platform/camera/GreyImage.h"
#include "platform/camera/ImageScanner.h"

namespace platform {

// Decodes frames with the scanner on a thread of its own and hands each result back through
// the main queue. It holds at most one frame besides the one it decodes: a newer frame
// replaces a waiting one, so a slow decode drops frames instead of falling behind. Results
// of a worker that is gone are dropped. Submit from the main thread.
class FrameDecodeWorker {
public:
    using Result = std::function<void(std::shared_ptr<const GreyImage> frame, SymbolSet symbols)>;

    FrameDecodeWorker(MainQueue& queue, std::shared_ptr<ImageScanner> scanner, Result result);
    ~FrameDecodeWorker();
    FrameDecodeWorker(const FrameDecodeWorker&) = delete;
    FrameDecodeWorker& operator=(const FrameDecodeWorker&) = delete;

    void submit(std::shared_ptr<const GreyImage> frame);

private:
    void run();

    MainQueue& queue_;
    std::shared_ptr<ImageScanner> scanner_;
    std::shared_ptr<Result> result_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<const GreyImage> waiting_;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace platform
