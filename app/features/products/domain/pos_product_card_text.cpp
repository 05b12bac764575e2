/*
 * Turns a PosProduct into what a sale-grid card shows: a price, a stock tone, whether a tap opens
 * a configuration step, and a thumbnail reference. The functions don't call each other or keep
 * state; each works from its arguments alone.
 */
#include "features/products/domain/pos_product_card_text.h"

#include "features/products/domain/pos_advanced_filters.h"

#include <algorithm>

namespace nelvo {

PosCardPrice posCardPrice(const PosProduct& product) {
    if (product.variants.empty()) {
        return {product.priceMinor, false};
    }
    // The early return above guarantees a non-empty range, so both iterators can be dereferenced.
    // Price 1000 with adjustments -200, 0 and 300 gives 800 with `from` set; two variants both at
    // 50 give 1050 without it.
    const auto [lo, hi] = std::minmax_element(
        product.variants.begin(), product.variants.end(),
        [](const auto& a, const auto& b) { return a.priceAdjustmentMinor < b.priceAdjustmentMinor; });
    return {product.priceMinor + lo->priceAdjustmentMinor,
            lo->priceAdjustmentMinor != hi->priceAdjustmentMinor};
}

PosStockTone posStockTone(const PosProduct& product, const std::optional<std::string>& activeBranchId) {
    if (!product.trackInventory) {
        return PosStockTone::normal;
    }
    const double stock = effectiveProductStockOnHand(product, activeBranchId);
    // Tested before the threshold, so stock 0 with threshold 0 is out, not low. With threshold 5,
    // stock 5 is low and 5.5 is normal.
    if (stock <= 0) {
        return PosStockTone::out;
    }
    return stock <= product.stockThresholdLow ? PosStockTone::low : PosStockTone::normal;
}

bool posProductNeedsConfiguration(const PosProduct& product) {
    return product.isCustomizable || !product.modifierGroups.empty() || !product.variants.empty();
}

std::optional<std::string> posThumbnailReference(const PosProduct& product) {
    for (const char* key : {"thumbnail", "featured"}) {
        const Json* value = product.media.find(key);
        if (value != nullptr && value->is_string()) {
            std::string text = value->get<std::string>();
            // A blank or non-string "thumbnail" falls through to "featured"; a usable text is
            // returned untrimmed.
            if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
                return text;
            }
        }
    }
    return std::nullopt;
}

}  // namespace nelvo
