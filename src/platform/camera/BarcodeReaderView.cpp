/*
 * Takes camera frames from start() to the delegate. Each accepted frame passes through
 * frameArrived(), which either scans it on the spot or submits it to the worker, and both routes
 * end in decoded(). running_ gates both steps, so a frame or result that comes after stop() is
 * ignored. Cameras records which reader uses the shared camera and so which one may stop it.
 */
#include "platform/camera/BarcodeReaderView.h"

#include "platform/Environment.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/FrameDecodeWorker.h"

namespace platform {

BarcodeReaderView::BarcodeReaderView(Rect frame) : View(frame), scanner_(std::make_shared<ImageScanner>()) {}

BarcodeReaderView::~BarcodeReaderView() { stop(); }

void BarcodeReaderView::start() {
    if (running_) return;
    running_ = true;
    shown_ = 0;
    decoded_ = 0;
    Cameras& cameras = Cameras::current();
    camera_ = cameras.sharedCamera();
    if (cameras.decodesInBackground()) {
        worker_ = std::make_unique<FrameDecodeWorker>(
            Environment::current().mainQueue(), scanner_,
            [this](std::shared_ptr<const GreyImage> frame, SymbolSet symbols) { decoded(*frame, symbols); });
    }
    // The view must already be owned by a shared_ptr here; otherwise this pointer is empty and the
    // handler ignores the frames.
    const std::weak_ptr<View> weak = weak_from_this();
    cameras.claim(this);
    camera_->setTorchMode(torchMode_);
    camera_->start([this, weak](std::shared_ptr<const GreyImage> frame) {
        if (weak.lock()) frameArrived(std::move(frame));
    });
}

void BarcodeReaderView::stop() {
    if (!running_) return;
    running_ = false;
    // Destroying the worker joins its thread, so this waits for a scan in progress; results still
    // queued are then dropped.
    worker_.reset();
    // When a newer reader has claimed the camera, release() returns false and the camera keeps
    // running for that reader.
    if (Environment::exists() && Cameras::current().release(this)) {
        camera_->setTorchMode(0);
        camera_->stop();
    }
    camera_.reset();
}

void BarcodeReaderView::setTorchMode(int mode) {
    torchMode_ = mode;
    if (running_) camera_->setTorchMode(mode);
}

void BarcodeReaderView::frameArrived(std::shared_ptr<const GreyImage> frame) {
    if (!running_) return;
    frame_ = frame;
    ++shown_;
    didChange(ViewProperty::content);
    if (worker_) {
        worker_->submit(std::move(frame));
        return;
    }
    decoded(*frame, scanner_->scan(*frame));
}

void BarcodeReaderView::decoded(const GreyImage& frame, const SymbolSet& symbols) {
    if (!running_) return;
    // Counted before the empty check, so frames without symbols count as decoded too.
    ++decoded_;
    if (symbols.empty()) return;
    // The delegate may stop the reader or let the view go: keep it alive for the call.
    const auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->readerView(*this, symbols, frame);
}

}  // namespace platform
