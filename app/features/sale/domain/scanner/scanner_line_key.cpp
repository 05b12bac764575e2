/*
 * Joins the ids of a scanned product or of a cart line into one comparable text, with the line
 * overload passing through the three-part one so both sides share a format.
 */
#include "features/sale/domain/scanner/scanner_line_key.h"

#include "features/sale/domain/cart_line.h"

namespace nelvo {

QString scannerLineKey(const std::string& productId, const std::optional<std::string>& variantId,
                       const std::optional<std::string>& unitCode) {
    // The separators stay when parts are missing: product p1 alone gives "p1||".
    return QString::fromStdString(productId) + u'|' +
           QString::fromStdString(variantId.value_or(std::string{})) + u'|' +
           QString::fromStdString(unitCode.value_or(std::string{}));
}

QString scannerLineKey(const CartLine& line) {
    return scannerLineKey(line.productId, line.variantId, line.unitCode);
}

}  // namespace nelvo
