/*
 * Draws a line of receipt text as a picture and packs it into a raster command. rasterReceiptLine
 * lays the text out in the application's fonts, paints it on a white image as wide as the paper
 * and hands the pixels to rasterCommand, which reduces them to one bit per dot. If an image cannot
 * be made, the same text leaves in the printer's own encoding instead. Font size and picture
 * height both follow the caller's scale.
 */
#include "features/printing/services/receipt_raster_text.h"

#include "design_system/fonts/nelvo_fonts.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/printing/services/escpos_stream.h"
#include "features/printing/services/receipt_text_encoding.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nelvo {

namespace {

// Text size at scale 1. The picture is 24 dots high, so the 20-dot line box leaves 2 dots above
// and 2 below.
constexpr double kBaseFontPixels = 20;
constexpr double kBaseLineDots = 24;
constexpr double kLabelGap = 12;
constexpr double kMinLabelWidth = 24;
constexpr double kBlackBelow = 140;

enum class BoxAlign { left, center, right };

QFont receiptFont(double pixelSize, bool bold) {
    // Registration comes first so that the families named below can be found.
    registerNelvoFonts();
    QFont font;
    font.setFamilies({QString::fromLatin1(kArabicFontFamily), QString::fromLatin1(kLatinFontFamily)});
    // Qt takes whole pixel sizes above zero only, hence the rounding and the floor of 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

struct LaidOutText {
    QString shown;  // elided to the box
    double width;   // advance of `shown`
    bool rightToLeft;
};

LaidOutText layOut(const QFontMetricsF& metrics, const QString& text, double boxWidth) {
    const QString shown = metrics.elidedText(text, Qt::ElideRight, boxWidth);
    // Direction is judged on the full text, so a line whose only right-to-left character was
    // elided still keeps its side.
    return {shown, metrics.horizontalAdvance(shown), isRightToLeftText(text)};
}

// Draws one line box of `lineHeight` (the font size: line height 1.0) centred in the picture, with
// the baseline where a box that tall puts it when ascent and descent are shared in proportion.
void drawInBox(QPainter& painter, const QFontMetricsF& metrics, const LaidOutText& text, double boxWidth,
               BoxAlign align, double lineHeight, int pictureHeight) {
    const double top = std::clamp((pictureHeight - lineHeight) / 2, 0.0, double(pictureHeight));
    const double ascent = metrics.ascent();
    const double natural = ascent + metrics.descent();
    // With ascent 18 and descent 6, a 20-dot box in a 24-dot picture has its top at 2 and its
    // baseline at 2 + 20 * 18 / 24 = 17.
    const double baseline = top + (natural > 0 ? lineHeight * ascent / natural : lineHeight);
    double x = 0;
    if (align == BoxAlign::right) {
        x = boxWidth - text.width;
    } else if (align == BoxAlign::center) {
        x = (boxWidth - text.width) / 2;
    }
    painter.setLayoutDirection(text.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(QPointF(x, baseline), text.shown);
}

BoxAlign resolve(ReceiptTextAlign align, bool rightToLeft) {
    if (align == ReceiptTextAlign::center) {
        return BoxAlign::center;
    }
    return rightToLeft ? BoxAlign::right : BoxAlign::left;
}

QByteArray encodedFallback(const QString& text, const RasterLineOptions& options) {
    QString line = text;
    if (options.right) {
        line += QLatin1Char(' ') + *options.right;
    }
    return encodeReceiptText(line + QLatin1Char('\n'));
}

// Looks at single UTF-16 units, so a character above U+FFFF, stored as two surrogates, does not
// match.
bool isRightToLeftUnit(char16_t unit) {
    return (unit >= 0x0590 && unit <= 0x08FF) || (unit >= 0xFB1D && unit <= 0xFDFF) ||
           (unit >= 0xFE70 && unit <= 0xFEFF);
}

}  // namespace

bool isRightToLeftText(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isRightToLeftUnit(c.unicode()); });
}

QByteArray rasterReceiptLine(const QString& text, int widthDots, const RasterLineOptions& options) {
    const double fontSize = kBaseFontPixels * options.scale;
    const int height = static_cast<int>(std::ceil(kBaseLineDots * options.scale));
    QImage picture;
    if (widthDots > 0 && height > 0) {
        picture = QImage(widthDots, height, QImage::Format_ARGB32_Premultiplied);
    }
    // Reached for a width or scale of zero or less, and also when Qt could not allocate the image.
    if (picture.isNull()) {
        return encodedFallback(text, options);
    }
    picture.fill(Qt::white);
    {
        // The painter lives only in this block: painting has to end before the pixels are
        // converted below.
        QPainter painter(&picture);
        const QFont font = receiptFont(fontSize, options.bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(font, &picture);
        const double width = widthDots;
        if (!options.right) {
            const LaidOutText line = layOut(metrics, text, width);
            drawInBox(painter, metrics, line, width, resolve(options.align, line.rightToLeft), fontSize,
                      height);
        } else {
            // The value is laid out first because its width decides what the label gets: on 576
            // dots a value 200 wide leaves 576 - 200 - 12 = 364. A longer label is elided to that
            // width.
            const LaidOutText value = layOut(metrics, *options.right, width);
            drawInBox(painter, metrics, value, width, BoxAlign::right, fontSize, height);
            const double labelWidth = std::clamp(width - value.width - kLabelGap, kMinLabelWidth, width);
            const LaidOutText label = layOut(metrics, text, labelWidth);
            drawInBox(painter, metrics, label, labelWidth, BoxAlign::left, fontSize, height);
        }
    }
    const QImage pixels = picture.convertToFormat(QImage::Format_RGBA8888);
    if (pixels.isNull()) {
        return encodedFallback(text, options);
    }
    // Four bytes a pixel leave no padding at the row ends, so the image is the one unbroken block
    // that rasterCommand walks through.
    return rasterCommand(QByteArrayView(pixels.constBits(), pixels.sizeInBytes()), widthDots, height);
}

QByteArray rasterCommand(QByteArrayView rgba, int width, int height) {
    // The loops below advance through the pixels without further checks, so this test has to come
    // first. The product is taken in qsizetype to keep large sizes from overflowing int; surplus
    // bytes are ignored.
    if (width < 0 || height < 0 || rgba.size() < qsizetype(width) * height * 4) {
        throw std::invalid_argument("rasterCommand: fewer pixels than width x height");
    }
    const int rowBytes = (width + 7) / 8;
    QByteArray out;
    out.reserve(8 + qsizetype(rowBytes) * height);
    appendRasterHeader(out, rowBytes, height);
    const qsizetype start = out.size();
    // All dots start white, and the loop sets bits only for black ones.
    out.resize(start + qsizetype(rowBytes) * height, '\0');
    auto* bitmap = reinterpret_cast<unsigned char*>(out.data() + start);
    const auto* px = reinterpret_cast<const unsigned char*>(rgba.data());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, px += 4) {
            const unsigned a = px[3];
            if (a == 0 || (px[0] == 255 && px[1] == 255 && px[2] == 255)) {
                continue;  // white or transparent: the common case, and never black
            }
            // The transparent share counts as white: black at alpha 200 gives 55 and prints, while
            // at alpha 100 it gives 155 and does not.
            const double luminance = (0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2]) * a / 255 + (255 - a);
            if (luminance < kBlackBelow) {
                // Dot 10 of a row lands in byte 1 under mask 0x20.
                bitmap[qsizetype(y) * rowBytes + x / 8] |= static_cast<unsigned char>(0x80u >> (x % 8));
            }
        }
    }
    return out;
}

}  // namespace nelvo
