#pragma once

#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_tax_profile.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The navigation argument of "/products/editor". Empty lists and an empty store id leave it to the
// page to read them; `productId` names a product the caller does not hold.
struct ProductEditorPageArgs {
    std::string storeId{};
    std::vector<PosCategory> categories{};
    std::vector<PosTaxProfile> taxProfiles{};
    std::optional<PosProduct> product{};
    std::optional<std::string> productId{};
};

}  // namespace nelvo
