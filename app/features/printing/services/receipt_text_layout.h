#pragma once

#include "features/printing/services/receipt_paper.h"

#include <QString>

namespace nelvo {

// Fixed-width lines in the printer's own font. Lengths count code points: each one becomes one
// byte, hence one character cell, on the printer.
class ReceiptTextLayout {
public:
    explicit ReceiptTextLayout(ReceiptPaperWidth paperWidth) : width_(charsPerLine(paperWidth)) {}

    // Left and right text on one line with at least one blank between them; when they do not fit,
    // the left text on its own line and the right text right-aligned on the next. A left text longer
    // than the line is not cut: the printer wraps it.
    QString row(const QString& left, const QString& right) const;
    // A line of full stops.
    QString separator() const;
    // The digits 1234567890123... across one line, so the user can see whether the line width
    // matches the loaded paper.
    QString ruler() const;

private:
    int width_;
};

// Code points of `text`; a lone surrogate counts as one.
int receiptTextLength(const QString& text);

}  // namespace nelvo
