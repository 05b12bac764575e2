/*
 * Derives the cart panel layout from the screen height, and the scan window from the given size.
 */
#include "features/sale/domain/scanner/scanner_layout.h"

namespace nelvo {

ScannerLayout ScannerLayout::forScreen(double screenHeight, bool showCartPanel) {
    if (!showCartPanel) {
        return {};
    }
    const double panel = screenHeight >= 900 ? 320 : 260;
    return {panel, panel + 24, panel + 24};
}

QRectF scannerWindowRect(const QSizeF& size) {
    const double w = size.width();
    const double h = size.height();
    const double windowWidth = w >= 900 ? 0.42 * w : 0.86 * w;
    const double windowHeight = h >= 800 ? 0.24 * h : 0.22 * h;
    // Centred across, with its middle at 42% of the height: 1000 by 1000 gives x 290, y 300, width
    // 420, height 240.
    return {w / 2 - windowWidth / 2, 0.42 * h - windowHeight / 2, windowWidth, windowHeight};
}

}  // namespace nelvo
