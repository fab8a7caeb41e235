#pragma once

#include "platform/camera/BarcodeSymbol.h"
#include "platform/camera/GreyImage.h"

namespace platform {

class BarcodeReaderView;

// Told of every camera frame in which the reader's scanner found at least one symbol.
class BarcodeReaderViewDelegate {
public:
    virtual ~BarcodeReaderViewDelegate() = default;
    virtual void readerView(BarcodeReaderView& readerView, const SymbolSet& didReadSymbols,
                            const GreyImage& fromImage) = 0;
};

}  // namespace platform
