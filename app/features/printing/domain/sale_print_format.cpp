/*
 * Converts the print format to and from its stored name; a name written by the first function
 * reads back as the same format.
 */
#include "features/printing/domain/sale_print_format.h"

namespace nelvo {

QString salePrintFormatName(SalePrintFormat format) {
    return format == SalePrintFormat::a4 ? QStringLiteral("a4") : QStringLiteral("thermal");
}

SalePrintFormat salePrintFormatFromName(const QString& name) {
    return name == QLatin1String("a4") ? SalePrintFormat::a4 : SalePrintFormat::thermal;
}

}  // namespace nelvo
