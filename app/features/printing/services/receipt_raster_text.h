#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace nelvo {

enum class ReceiptTextAlign { start, center };

struct RasterLineOptions {
    ReceiptTextAlign align = ReceiptTextAlign::start;
    bool bold = false;
    // A value drawn at the right edge of the same picture, with `text` as its label on the left.
    std::optional<QString> right{};
    double scale = 1.0;
};

// One line of text drawn black on white into a picture `widthDots` wide and ceil(24 x scale) high,
// returned as a GS v 0 raster command. Text in a right-to-left script runs right to left, so
// "start" puts it at the right edge. When no picture can be made, the text (and the value) is sent
// encoded instead, so the receipt still carries it.
QByteArray rasterReceiptLine(const QString& text, int widthDots, const RasterLineOptions& options = {});

// The GS v 0 command of `height` rows of `width` RGBA pixels (8 bits a channel, rows top to
// bottom). A dot is black when its luminance laid over white is below 140.
QByteArray rasterCommand(QByteArrayView rgba, int width, int height);

// True when the text holds a character of the Hebrew, Arabic, Syriac, Thaana, NKo, Samaritan or
// Mandaic blocks or of the Hebrew and Arabic presentation forms.
bool isRightToLeftText(QStringView text);

}  // namespace nelvo
