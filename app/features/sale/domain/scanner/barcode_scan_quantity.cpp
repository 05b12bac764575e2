/*
 * Turns a scanned packaging level into the quantity to add, falling back step by step so that the
 * result is positive.
 */
#include "features/sale/domain/scanner/barcode_scan_quantity.h"

#include "features/products/products.h"

#include <cmath>

namespace nelvo {

double barcodeScanQuantity(const std::optional<PosPackagingLevel>& level,
                           const std::optional<PosUnit>& unit) {
    if (!level) {
        return 1;
    }
    // A missing unit gives factor 0, which skips the division below.
    const double factor = unit ? unit->conversionFactor : 0;
    if (factor > 0 && level->baseQuantity > 0) {
        const double inUnit = level->baseQuantity / factor;
        return std::isfinite(inUnit) && inUnit > 0 ? inUnit : 1;
    }
    if (level->quantity > 0) {
        return level->quantity;
    }
    return level->baseQuantity > 0 ? level->baseQuantity : 1;
}

}  // namespace nelvo
