#pragma once

#include "core/json/json.h"
#include "features/products/domain/pos_barcode.h"
#include "features/products/domain/pos_product.h"

#include <optional>
#include <vector>

namespace nelvo {

// The service-form body that creates or updates `product` (its id travels with the save call, not
// here). Prices go out in major units. `barcodes` replaces the product's barcode details when
// given; archived barcodes are left out. The caller may add or replace keys before sending.
// Packaging levels, important dates and the expiry date are not part of it.
Json buildProductUpsertPayloadFromSnapshot(
    const PosProduct& product, const std::optional<std::vector<PosBarcode>>& barcodes = std::nullopt);

}  // namespace nelvo
