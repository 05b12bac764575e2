/*
 * Builds the test page as one ESC/POS stream: a centred title, two labelled rows and a digit ruler
 * between separators, then the feed and the cut.
 */
#include "features/printing/services/receipt_test_page.h"

#include "features/printing/services/escpos_stream.h"
#include "features/printing/services/receipt_formatting.h"
#include "features/printing/services/receipt_text_layout.h"

namespace nelvo {

QByteArray buildReceiptTestPage(ReceiptPaperWidth paperWidth, const DateTime& printedAt) {
    const ReceiptTextLayout layout(paperWidth);
    // No decimals, so 58 millimetres prints as "58 mm".
    const QString paper =
        QString::number(paperMetrics(paperWidth).millimeters, 'f', 0) + QStringLiteral(" mm");
    EscPosStream out;
    // The code page is set after the reset and before the first text, since the text bytes are
    // chosen for that table.
    out.reset()
        .codePage1252()
        .align(EscPosStream::Align::center)
        .bold(true)
        .line(u"Nelvo POS test print")
        .bold(false)
        .align(EscPosStream::Align::left)
        .lineFeed()
        .text(layout.row(QStringLiteral("Paper"), paper))
        .text(layout.row(QStringLiteral("Printed"), receiptDate(printedAt)))
        .text(layout.separator())
        .text(layout.ruler())
        .text(layout.separator())
        .line(u"Digits must fit on one line")
        .printAndFeed(5)
        .feedAndCut();
    return out.take();
}

}  // namespace nelvo
