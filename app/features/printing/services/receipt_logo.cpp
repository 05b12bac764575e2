/*
 * Turns a colour picture into the one-bit raster a receipt printer takes, and keeps the bundled
 * logo in that form. A picture is shrunk to the paper, laid over white, compared with a luminance
 * limit and packed eight dots to a byte. The bundled logo takes the same path once per width;
 * later calls are answered from a map behind a mutex.
 */
#include "features/printing/services/receipt_logo.h"

#include "core/money/rounding.h"

#include <QString>

#include <map>
#include <mutex>

namespace nelvo {

namespace {

constexpr int kBlackBelow = 128;

int overWhite(int channel, int alpha) {
    // A fully transparent pixel gives 255 whatever its colour and stays white; black at alpha 128
    // gives 127.
    return static_cast<int>(roundHalfAwayFromZero((channel * alpha + 255.0 * (255 - alpha)) / 255.0));
}

}  // namespace

std::optional<ReceiptLogo> receiptLogoFromImage(const QImage& image, int maxWidthDots) {
    if (image.isNull() || maxWidthDots <= 0) {
        return std::nullopt;
    }
    QImage fitted =
        image.width() > maxWidthDots ? image.scaledToWidth(maxWidthDots, Qt::SmoothTransformation) : image;
    const QImage rgba = fitted.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull()) {
        return std::nullopt;
    }
    ReceiptLogo logo;
    logo.height = rgba.height();
    // Rows fill whole bytes: 100 dots take 13, and the 4 spare bits stay 0, which is white.
    logo.widthBytes = (rgba.width() + 7) / 8;
    logo.raster = QByteArray(qsizetype(logo.widthBytes) * logo.height, '\0');
    auto* bits = reinterpret_cast<unsigned char*>(logo.raster.data());
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* px = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x, px += 4) {
            const int a = px[3];
            const double luminance =
                0.299 * overWhite(px[0], a) + 0.587 * overWhite(px[1], a) + 0.114 * overWhite(px[2], a);
            if (luminance < kBlackBelow) {
                bits[qsizetype(y) * logo.widthBytes + x / 8] |= static_cast<unsigned char>(0x80u >> (x % 8));
            }
        }
    }
    return logo;
}

std::optional<ReceiptLogo> bundledReceiptLogo(int maxWidthDots) {
    // The asset never changes while the program runs; converting its 512 x 512 pixels on every
    // receipt would cost more than building the rest of it.
    static std::mutex guard;
    static std::map<int, std::optional<ReceiptLogo>> converted;
    const std::lock_guard lock(guard);
    auto it = converted.find(maxWidthDots);
    if (it == converted.end()) {
        const QImage image(QStringLiteral(":/assets/branding/marks/logo-icon.png"));
        // A failed load is stored too, as an empty optional, so it is not tried again.
        it = converted.emplace(maxWidthDots, receiptLogoFromImage(image, maxWidthDots)).first;
    }
    return it->second;
}

}  // namespace nelvo
