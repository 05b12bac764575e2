/*
 * Checks the path from photo bytes to barcode text: decoding the image, undoing a mirrored
 * preview, cutting down large photos and reading the code. Barcodes are drawn in memory and most
 * go through PNG, which is lossless, so a failed read is not due to image compression.
 */
#include "platform/camera/photo_barcode_decoder.h"
#include "barcode_images.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The buffer writes straight into `bytes`, so the data is complete once save returns.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(PhotoBarcodeDecoder, ReadsAnEan13Photo) {
    const DecodedBarcode decoded = decodePhotoBytes(pngOf(test::ean13Image("4006381333931")), false);
    EXPECT_TRUE(decoded.valid);
    EXPECT_EQ(decoded.text, "4006381333931");
}

TEST(PhotoBarcodeDecoder, ReadsTheOtherShopFormats) {
    // Calls the reader on the image directly, without the PNG and size steps. The QR code gets a
    // square area, the linear codes a wide one.
    for (const auto& [format, code] : {std::pair{ZXing::BarcodeFormat::Code128, std::string("SKU-1001")},
                                       std::pair{ZXing::BarcodeFormat::UPCA, std::string("036000291452")},
                                       std::pair{ZXing::BarcodeFormat::QRCode, std::string("PRD-42")}}) {
        const DecodedBarcode decoded = readBarcode(
            test::barcodeImage(format, code, {640, 480},
                               format == ZXing::BarcodeFormat::QRCode ? QSize(200, 200) : QSize(380, 160)));
        EXPECT_TRUE(decoded.valid) << code;
        EXPECT_EQ(decoded.text.toStdString(), code);
    }
}

TEST(PhotoBarcodeDecoder, AMirroredPreviewIsFlippedBackBeforeTheRead) {
    // Flips left to right only; passing true below asks the decoder to undo exactly that.
    const QImage seenMirrored = test::ean13Image("4006381333931").mirrored(true, false);
    EXPECT_EQ(decodePhotoBytes(pngOf(seenMirrored), true).text, "4006381333931");
}

TEST(PhotoBarcodeDecoder, NoImageOrNoCodeIsInvalid) {
    // Two different failures give the same invalid result: bytes that are no image, and below a
    // good image with nothing to read.
    EXPECT_FALSE(decodePhotoBytes(QByteArray("not an image"), false).valid);
    QImage blank(320, 240, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(decodePhotoBytes(pngOf(blank), false).valid);
}

TEST(PhotoBarcodeDecoder, CutsLargePhotosDownToTheLongerSide) {
    struct Case {
        QSize photo;
        QSize expected;
    };
    // The longer side is limited to 768 and the other follows in proportion: 4000x3000 is scaled
    // by 0.192 to 768x576, and 700x900 by 768/900, where 597.3 becomes 597. Photos already within
    // the limit are not enlarged.
    const Case cases[] = {{{4000, 3000}, {768, 576}},
                          {{700, 900}, {597, 768}},
                          {{768, 768}, {768, 768}},
                          {{640, 480}, {640, 480}}};
    for (const Case& c : cases) {
        QImage photo(c.photo, QImage::Format_RGB32);
        photo.fill(Qt::white);
        EXPECT_EQ(preparePhotoForDecoding(photo, false).size(), c.expected)
            << c.photo.width() << "x" << c.photo.height();
    }
}

TEST(PhotoBarcodeDecoder, ALargePhotoStillDecodesAfterTheCut) {
    // At 2400 wide the cut scales by 0.32, so the 1400 pixel barcode area shrinks to about 448
    // pixels and must still be readable.
    const QImage photo =
        test::barcodeImage(ZXing::BarcodeFormat::EAN13, "4006381333931", {2400, 1800}, {1400, 600});
    EXPECT_EQ(decodePhotoBytes(pngOf(photo), false).text, "4006381333931");
}

}  // namespace
}  // namespace nelvo
