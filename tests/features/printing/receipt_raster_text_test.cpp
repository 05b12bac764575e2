/*
 * Checks the raster images printed for text the printer's own characters can't show. The tests
 * call rasterCommand with raw pixels or rasterReceiptLine with text, and decode splits the
 * returned command into a Picture. Text is then judged by the picture's size and by where its ink
 * begins and ends, not by exact glyph dots, while the raw pixel test compares every byte.
 */
#include "features/printing/services/receipt_raster_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

struct Picture {
    int rowBytes = 0;
    int height = 0;
    QByteArray bitmap;

    // The highest bit of a byte is its leftmost dot: x = 9 lies in byte 1 of its row under mask
    // 0x40.
    bool black(int x, int y) const {
        return (static_cast<unsigned char>(bitmap[y * rowBytes + x / 8]) & (0x80 >> (x % 8))) != 0;
    }
    // The first and last columns with a black dot; {-1, -1} for a blank picture.
    std::pair<int, int> inkColumns() const {
        int first = -1;
        int last = -1;
        for (int x = 0; x < rowBytes * 8; ++x) {
            for (int y = 0; y < height; ++y) {
                if (black(x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                    // One black dot settles the column, so the scan moves on to the next x.
                    break;
                }
            }
        }
        return {first, last};
    }
};

// Splits a raster command into its four-byte prefix, two little-endian sizes and the bitmap. It
// uses EXPECT because the fatal ASSERT macros can't be used in a function that returns a value.
Picture decode(const QByteArray& command) {
    EXPECT_TRUE(command.startsWith(QByteArray("\x1d\x76\x30\x00", 4)));
    Picture p;
    // The cast matters where char is signed: a size byte of 200 would otherwise count as -56.
    p.rowBytes = static_cast<unsigned char>(command[4]) + 256 * static_cast<unsigned char>(command[5]);
    p.height = static_cast<unsigned char>(command[6]) + 256 * static_cast<unsigned char>(command[7]);
    p.bitmap = command.mid(8);
    EXPECT_EQ(p.bitmap.size(), p.rowBytes * p.height);
    return p;
}

// Flattens pixels into four bytes each, in red, green, blue, alpha order.
QByteArray rgba(std::initializer_list<std::array<int, 4>> pixels) {
    QByteArray out;
    for (const auto& px : pixels) {
        for (const int channel : px) {
            out.append(static_cast<char>(channel));
        }
    }
    return out;
}

TEST(RasterCommand, DotsAreBlackBelowLuminance140OverWhite) {
    const std::array<int, 4> white{255, 255, 255, 255};
    const QByteArray pixels = rgba({
        {0, 0, 0, 255},        // black
        {0, 0, 0, 0},          // transparent: white
        {0, 0, 0, 128},        // half-transparent black: luminance 127
        {139, 139, 139, 255},  // just below the threshold
        {140, 140, 140, 255},  // at the threshold: white
        white,
        white,
        white,
        white,
        {10, 20, 30, 255},  // the tenth dot lands in the padded second byte
        white,
        white,
        white,
        white,
        white,
        white,
        white,
        white,
        white,
        white,
    });
    // Dots 0, 2 and 3 of the first row are black, giving 10110000 or 0xB0. Dot 9 is the second bit
    // of the next byte, 0x40, and the second row is blank.
    const QByteArray command = rasterCommand(pixels, 10, 2);
    const char expected[] = {29, 118, 48, 0, 2, 0, 2, 0, char(0xB0), 0x40, 0, 0};
    // The explicit size is needed because the command holds zero bytes, and the first would end a
    // plain C string.
    EXPECT_EQ(command, QByteArray(expected, sizeof expected));
}

TEST(RasterCommand, RowsAreWholeBytesAndTooFewPixelsAreRefused) {
    // 384 white pixels make 384 / 8 = 48 bytes per row.
    const Picture wide = decode(rasterCommand(QByteArray(384 * 4, char(255)), 384, 1));
    EXPECT_EQ(wide.rowBytes, 48);
    // A 4 x 1 picture needs 16 bytes of RGBA, so 10 are refused.
    EXPECT_THROW(rasterCommand(QByteArray(10, '\0'), 4, 1), std::invalid_argument);
}

const QString kArabicStore =
    QStringLiteral("\u0645\u062A\u062C\u0631 \u0627\u0644\u0633\u0639\u0627\u062F\u0629");

TEST(RasterReceiptLine, ArabicHeadingIsTheFullWidthAndOneAndAHalfLinesHigh) {
    const Picture start = decode(rasterReceiptLine(kArabicStore, 576, {.bold = true, .scale = 1.5}));
    // 576 dots are 72 bytes, and 24 dots at scale 1.5 are 36 rows, hence 72 x 36 = 2592 bytes.
    EXPECT_EQ(start.rowBytes, 72);
    EXPECT_EQ(start.height, 36);
    EXPECT_EQ(start.bitmap.size(), 2592);

    // Right to left: "start" is the right edge.
    const auto [startFirst, startLast] = start.inkColumns();
    EXPECT_GT(startFirst, 288);
    EXPECT_GE(startLast, 560);

    const Picture centred = decode(rasterReceiptLine(
        kArabicStore, 576, {.align = ReceiptTextAlign::center, .bold = true, .scale = 1.5}));
    const auto [first, last] = centred.inkColumns();
    // The middle of the ink may lie up to 12 dots from the paper's centre, as glyphs seldom fill
    // their boxes evenly.
    EXPECT_NEAR((first + last) / 2.0, 288, 12);
}

TEST(RasterReceiptLine, LineIs24DotsHighAtScaleOneAndLatinTextStartsAtTheLeft) {
    const Picture latin = decode(rasterReceiptLine(QStringLiteral("Shop \u03A3"), 384));
    EXPECT_EQ(latin.rowBytes, 48);
    EXPECT_EQ(latin.height, 24);
    EXPECT_LT(latin.inkColumns().first, 8);
    // The ink ends in the left half of the 384 dots, so the text is neither centred nor stretched.
    EXPECT_LT(latin.inkColumns().second, 192);
}

TEST(RasterReceiptLine, ValueSitsAtTheRightEdgeAndItsLabelAtTheLeft) {
    const Picture row = decode(rasterReceiptLine(QStringLiteral("Customer"), 576,
                                                 {.right = QStringLiteral("\u0645\u062D\u0645\u062F")}));
    const auto [first, last] = row.inkColumns();
    EXPECT_LT(first, 8);
    // The value's ink reaches into the last 16 dots of the line.
    EXPECT_GE(last, 560);

    // A value that takes nearly the whole line still leaves the label its minimum box at the left.
    const Picture crowded = decode(
        rasterReceiptLine(QStringLiteral("Customer"), 384, {.right = kArabicStore + " " + kArabicStore}));
    EXPECT_LT(crowded.inkColumns().first, 8);
}

TEST(RasterReceiptLine, WithoutAPictureTheTextIsSentEncoded) {
    // A width of 0 dots leaves no room for a picture, so label and value are joined by a blank and
    // sent as text, with the accented letter as the single byte E9.
    EXPECT_EQ(rasterReceiptLine(QStringLiteral("Customer"), 0, {.right = QStringLiteral("Jos\u00E9")}),
              QByteArray("Customer Jos\xE9\n"));
}

}  // namespace
}  // namespace nelvo
