#pragma once

#include <QRectF>
#include <QSizeF>

namespace nelvo {

// Where the scanner page puts its cart panel, capture button and banner, in pixels from the bottom
// of the page.
struct ScannerLayout {
    double cartPanelHeight = 0;
    double captureButtonBottom = 24;
    double bannerBottom = 96;

    static ScannerLayout forScreen(double screenHeight, bool showCartPanel);
};

// The scan window drawn over a preview box of `size`: a guide only, the decoder reads the whole
// photo.
QRectF scannerWindowRect(const QSizeF& size);

}  // namespace nelvo
