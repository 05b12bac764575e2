#pragma once

#include "core/format/format_context.h"
#include "features/products/domain/pos_product.h"

#include <QString>

namespace nelvo {

// The price a product card shows: the least variant price, after "from " when the variants'
// prices differ.
// On the products page and the product's detail sheet: money in the store currency's own digits.
QString productShelfPriceLabel(const FormatContext& format, const PosProduct& product);
// On the sale grid: the amount as the till charges it, as the cart beside it shows its lines
// (a currency shown whole whose sales keep hundredths gets two digits).
QString productSalePriceLabel(const FormatContext& format, const PosProduct& product);

}  // namespace nelvo
