#pragma once

#include <QString>

namespace nelvo {

// How a completed sale is printed: the ESC/POS receipt on the receipt printer, or an A4 PDF
// through the system print dialog. The enumerator's name is its stored form.
enum class SalePrintFormat { thermal, a4 };

QString salePrintFormatName(SalePrintFormat format);
// Exact names only ("A4" is not "a4"); anything else is thermal.
SalePrintFormat salePrintFormatFromName(const QString& name);

}  // namespace nelvo
