#pragma once

#include "core/time/date_time.h"
#include "features/printing/services/receipt_paper.h"

#include <QByteArray>

namespace nelvo {

// The short page that checks the printer and the paper: on the right paper the ruler's digits fill
// exactly one line.
QByteArray buildReceiptTestPage(ReceiptPaperWidth paperWidth, const DateTime& printedAt);

}  // namespace nelvo
