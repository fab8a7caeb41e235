#pragma once

#include <string>
#include <vector>

namespace platform {

// One decoded barcode: zbar's symbology number (128 Code 128, 39 Code 39, 13 EAN-13, 64 QR,
// ...) and its text exactly as zbar delivers it.
struct BarcodeSymbol {
    int type = 0;
    std::string data;
    bool operator==(const BarcodeSymbol&) const = default;
};

// The symbols of one image, in zbar's enumeration order.
using SymbolSet = std::vector<BarcodeSymbol>;

}  // namespace platform
