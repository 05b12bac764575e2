/*
 * Turns a photo into at most one barcode text: the bytes are decoded, mirrored and shrunk, then
 * made grey and given to ZXing. Bytes that are no image, a null image and a photo without a code
 * all give the same default result.
 */
#include "platform/camera/photo_barcode_decoder.h"

// Must stand before the ZXing include: it makes text() return a UTF-8 std::string, which
// QString::fromStdString needs.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace nelvo {

QImage preparePhotoForDecoding(const QImage& photo, bool mirrored) {
    QImage image = mirrored ? photo.mirrored(true, false) : photo;
    const int longer = std::max(image.width(), image.height());
    if (longer > kScanPhotoMaxSide) {
        // A 3072 x 2304 photo gets scale 0.25 and becomes 768 x 576. The sides are truncated, so
        // 3072 x 2 would come to height 0 and a null image without the minimum of 1.
        const double scale = double(kScanPhotoMaxSide) / longer;
        const int width = int(scale * image.width());
        const int height = int(scale * image.height());
        image = image.scaled(std::max(width, 1), std::max(height, 1), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    return image;
}

DecodedBarcode readBarcode(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    // The view only points into gray's pixels, so gray must live until the read is done. The row
    // length is passed because QImage pads rows to four bytes: 767 pixels take 768.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::ITF |
                     ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::UPCE);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setTryDownscale(false);
    hints.setMaxNumberOfSymbols(10);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return {};
    }
    return {QString::fromStdString(result.text()), true};
}

DecodedBarcode decodePhotoBytes(const QByteArray& bytes, bool mirrored) {
    QImage photo;
    if (!photo.loadFromData(bytes)) {
        return {};
    }
    return readBarcode(preparePhotoForDecoding(photo, mirrored));
}

}  // namespace nelvo
