#pragma once

// The scanner's storyboards: "Scanner_iphone" with the scene "barcodeScanner" and
// "Scanner_ipad" with "barcodeScannerSegue", each a navigation stack holding the scanner.
namespace ScannerStoryboards {

inline constexpr const char* phoneStoryboard = "Scanner_iphone";
inline constexpr const char* phoneScene = "barcodeScanner";
inline constexpr const char* tabletStoryboard = "Scanner_ipad";
inline constexpr const char* tabletScene = "barcodeScannerSegue";

// Registers both in the current screen environment.
void registerScannerStoryboards();

}  // namespace ScannerStoryboards
