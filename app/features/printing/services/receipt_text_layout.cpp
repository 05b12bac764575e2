/*
 * Lays out receipt lines by padding with blanks to the paper's character count; each line ends in
 * its own line feed.
 */
#include "features/printing/services/receipt_text_layout.h"

#include <algorithm>

namespace nelvo {

int receiptTextLength(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        }
        ++count;
    }
    return count;
}

QString ReceiptTextLayout::row(const QString& left, const QString& right) const {
    const int leftLength = receiptTextLength(left);
    const int rightLength = receiptTextLength(right);
    // The 1 is the blank between the texts: on 32 columns, lengths 20 and 11 share a line, 20 and
    // 12 take two.
    if (leftLength + rightLength + 1 <= width_) {
        return left + QString(width_ - leftLength - rightLength, QLatin1Char(' ')) + right +
               QLatin1Char('\n');
    }
    // Zero when the right text is wider than the line, which then starts at the left edge.
    const int padding = std::max(0, width_ - rightLength);
    return left + QLatin1Char('\n') + QString(padding, QLatin1Char(' ')) + right + QLatin1Char('\n');
}

QString ReceiptTextLayout::separator() const {
    return QString(width_, QLatin1Char('.')) + QLatin1Char('\n');
}

QString ReceiptTextLayout::ruler() const {
    QString digits;
    digits.reserve(width_ + 1);
    for (int i = 1; i <= width_; ++i) {
        digits += QChar(u'0' + i % 10);
    }
    return digits + QLatin1Char('\n');
}

}  // namespace nelvo
