/*
 * Maps each paper roll to its measurements and to its stored name, and reads that name back.
 */
#include "features/printing/services/receipt_paper.h"

namespace nelvo {

ReceiptPaperMetrics paperMetrics(ReceiptPaperWidth width) {
    switch (width) {
        case ReceiptPaperWidth::mm58:
            return {58, 32, 384};
        case ReceiptPaperWidth::mm80:
            // Leaves the switch, so the mm80 figures below also serve a value that matches no
            // case.
            break;
    }
    return {80, 48, 576};
}

QString paperWidthName(ReceiptPaperWidth width) {
    return width == ReceiptPaperWidth::mm58 ? QStringLiteral("mm58") : QStringLiteral("mm80");
}

ReceiptPaperWidth paperWidthFromName(const QString& name) {
    return name == QLatin1String("mm58") ? ReceiptPaperWidth::mm58 : ReceiptPaperWidth::mm80;
}

}  // namespace nelvo
