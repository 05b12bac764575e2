/*
 * Turns a product's card price into text along one shared path: posCardPrice gives the amount in
 * minor units and whether other prices lie above it, one of two formatters writes the money, and
 * labelOf puts "from " before it.
 */
#include "features/products/presentation/product_card_price_label.h"

#include "core/format/charged_money.h"
#include "core/format/number_format.h"
#include "features/products/domain/pos_product_card_text.h"

namespace nelvo {
namespace {

QString labelOf(const PosCardPrice& price, const QString& money) {
    return price.from ? QStringLiteral("from ") + money : money;
}

}  // namespace

QString productShelfPriceLabel(const FormatContext& format, const PosProduct& product) {
    const PosCardPrice price = posCardPrice(product);
    // formatMoney takes major units, so 1250 goes in as 12.5.
    return labelOf(price, formatMoney(format, double(price.amountMinor) / 100.0));
}

QString productSalePriceLabel(const FormatContext& format, const PosProduct& product) {
    const PosCardPrice price = posCardPrice(product);
    return labelOf(price, formatSaleMinor(format, price.amountMinor));
}

}  // namespace nelvo
