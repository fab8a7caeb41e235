#pragma once

#include <memory>

#include "platform/camera/BarcodeReaderViewDelegate.h"
#include "platform/camera/ImageScanner.h"
#include "platform/screen/View.h"

namespace platform {

class CameraSource;
class FrameDecodeWorker;

// The camera reader view: shows the live frames of the Environment's camera and decodes each
// with its image scanner, telling the delegate of the frames that hold symbols. It runs from
// start() until stop() or until the view is destroyed; the torch mode is kept by the view and
// handed to the camera. Main thread only.
class BarcodeReaderView : public View {
public:
    explicit BarcodeReaderView(Rect frame = {});
    ~BarcodeReaderView() override;
    std::string className() const override { return "BarcodeReaderView"; }

    void setReaderDelegate(std::weak_ptr<BarcodeReaderViewDelegate> delegate) { delegate_ = std::move(delegate); }
    ImageScanner& scanner() { return *scanner_; }

    void start();
    void stop();
    bool isRunning() const { return running_; }
    // 0 off, 1 on.
    int torchMode() const { return torchMode_; }
    void setTorchMode(int mode);

    // The frame on show; none before the first.
    const std::shared_ptr<const GreyImage>& currentFrame() const { return frame_; }
    // Frames shown and frames decoded since the start (a background decoder may skip some).
    long long framesShown() const { return shown_; }
    long long framesDecoded() const { return decoded_; }

private:
    void frameArrived(std::shared_ptr<const GreyImage> frame);
    void decoded(const GreyImage& frame, const SymbolSet& symbols);

    std::weak_ptr<BarcodeReaderViewDelegate> delegate_;
    std::shared_ptr<ImageScanner> scanner_;
    std::shared_ptr<CameraSource> camera_;
    std::unique_ptr<FrameDecodeWorker> worker_;
    std::shared_ptr<const GreyImage> frame_;
    bool running_ = false;
    int torchMode_ = 0;
    long long shown_ = 0;
    long long decoded_ = 0;
};

}  // namespace platform
