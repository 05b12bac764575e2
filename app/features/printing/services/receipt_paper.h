#pragma once

#include <QString>

namespace nelvo {

// The receipt paper rolls the printers take. The enumerator's name is its stored form.
enum class ReceiptPaperWidth { mm80, mm58 };

struct ReceiptPaperMetrics {
    double millimeters;
    int charsPerLine;  // characters of the printer's standard font in one line
    int dotsPerLine;   // printable width: every raster picture is this wide
};

ReceiptPaperMetrics paperMetrics(ReceiptPaperWidth width);
inline int charsPerLine(ReceiptPaperWidth width) {
    return paperMetrics(width).charsPerLine;
}
inline int dotsPerLine(ReceiptPaperWidth width) {
    return paperMetrics(width).dotsPerLine;
}

QString paperWidthName(ReceiptPaperWidth width);
// The stored name read back; anything that names no roll (misspelt, other case, missing) is mm80.
ReceiptPaperWidth paperWidthFromName(const QString& name);

}  // namespace nelvo
