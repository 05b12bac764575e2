#pragma once

#include "core/json/json.h"
#include "features/products/products.h"

#include <map>
#include <optional>
#include <string>

namespace nelvo {

// A saved product's figures and names carried into its stored stock rows. Reorder and minimum
// levels are the service's and stay as they are.
class InventoryProductSync {
public:
    explicit InventoryProductSync(const PosProduct& product);

    // The row's payload after the save: the on-hand stock of the row's variant (by variant id when
    // the row has one, else by trimmed, lower-cased variant name), else of the product; available
    // is that less the reserved quantity, never below 0; value is stock times cost; the status
    // follows. `storedCategoryName` stands in when the product names no category. Throws
    // JsonDecodeError for a payload that is not an object.
    Json syncedPayload(const Json& payload, const std::optional<std::string>& storedCategoryName) const;

    const PosProduct& product() const { return product_; }

private:
    const PosVariant* variantOf(const Json& payload) const;

    const PosProduct& product_;
    std::map<std::string, const PosVariant*> byId_;
    std::map<std::string, const PosVariant*> byName_;
};

}  // namespace nelvo
