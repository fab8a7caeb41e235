#pragma once

// The scanner's storyboards and their screen identifiers, by device kind.
namespace BarcodeScannerScenes {

inline constexpr const char* tabletStoryboard = "Scanner_ipad";
inline constexpr const char* tabletScene = "barcodeScannerSegue";
inline constexpr const char* phoneStoryboard = "Scanner_iphone";
inline constexpr const char* phoneScene = "barcodeScanner";

}  // namespace BarcodeScannerScenes
