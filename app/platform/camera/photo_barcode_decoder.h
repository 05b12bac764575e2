#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace nelvo {

// The code read from a photo; `valid` is false when the photo held none.
struct DecodedBarcode {
    QString text{};
    bool valid = false;
};

// Photos are cut down to this many pixels on the longer side before the read, which holds the UI
// thread while it works.
inline constexpr int kScanPhotoMaxSide = 768;

// The photo as the decoder reads it: flipped when the preview was mirrored, then cut down so that its
// longer side is at most kScanPhotoMaxSide.
QImage preparePhotoForDecoding(const QImage& photo, bool mirrored);

// Reads retail and shelf codes (Code 128, EAN-13, ITF, QR Code, UPC-A, UPC-E) from an image; the
// first one found.
DecodedBarcode readBarcode(const QImage& image);

// Bytes of an image file to the code in it; invalid when the bytes are no image.
DecodedBarcode decodePhotoBytes(const QByteArray& bytes, bool mirrored);

}  // namespace nelvo
