/*
 * Draws barcodes as in-memory pictures, so that decoding can be tested without a camera or image
 * files. zxing encodes the code into a bit matrix, which is copied pixel by pixel and centred on a
 * white photo.
 */
#pragma once

// Has to come before the zxing headers, since a macro only affects what is included after it.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QImage>
#include <QPainter>

#include <string>

namespace nelvo::test {

// A picture of `code` as zxing draws it, in the middle of a white photo of `photoSize`.
inline QImage barcodeImage(ZXing::BarcodeFormat format, const std::string& code, QSize photoSize = {640, 480},
                           QSize symbolSize = {380, 160}) {
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(10).encode(
        std::wstring(code.begin(), code.end()), symbolSize.width(), symbolSize.height());
    // Sized from the matrix rather than `symbolSize`, because the encoder decides the final
    // dimensions.
    QImage symbol(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            symbol.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    QImage photo(photoSize, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background must be filled before drawing.
    photo.fill(Qt::white);
    QPainter painter(&photo);
    painter.drawImage((photoSize.width() - symbol.width()) / 2, (photoSize.height() - symbol.height()) / 2,
                      symbol);
    return photo;
}

inline QImage ean13Image(const std::string& code, QSize photoSize = {640, 480}) {
    return barcodeImage(ZXing::BarcodeFormat::EAN13, code, photoSize);
}

}  // namespace nelvo::test
