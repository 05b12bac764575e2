#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>
#include <optional>

namespace nelvo {

// A one-bit picture for GS v 0: `height` rows of `widthBytes` bytes, most significant bit the
// leftmost dot, 1 black.
struct ReceiptLogo {
    int height = 0;
    QByteArray raster;
    int widthBytes = 0;

    bool operator==(const ReceiptLogo&) const = default;
};

// The logo to print for a paper `maxWidthDots` wide, or nothing to print none.
using ReceiptLogoSource = std::function<std::optional<ReceiptLogo>(int maxWidthDots)>;

// Each pixel laid over white by its alpha; black below luminance 128. A picture wider than the
// paper is scaled down to fit it: the printer would otherwise garble every row. Nothing for a null
// image.
std::optional<ReceiptLogo> receiptLogoFromImage(const QImage& image, int maxWidthDots);

// The application's logo asset ("assets/branding/marks/logo-icon.png"), converted once per paper
// width; nothing when the asset is missing or does not decode.
std::optional<ReceiptLogo> bundledReceiptLogo(int maxWidthDots);

}  // namespace nelvo
