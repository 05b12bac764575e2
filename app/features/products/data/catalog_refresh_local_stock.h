#pragma once

#include "core/time/date_time.h"
#include "features/products/domain/pos_product.h"

#include <optional>
#include <string>

namespace nelvo {

// What a full catalogue refresh needs of a stored product to keep its local stock: the stock
// figures, when it was last synced, and its variants and branch settings. Those two stay the text
// the row holds until a merge reads them, so the refresh holds every product of a large store at a
// fraction of what decoded models cost.
struct CatalogRefreshLocalStock {
    std::string id{};
    std::string storeId{};
    std::optional<DateTime> lastSyncedAt{};
    double stockOnHand = 0;
    double stockThresholdLow = 0;
    std::optional<double> stockThresholdHigh{};
    std::string variantsJson = "[]";
    std::string branchSettingsJson = "[]";

    // A product carrying only these fields, as the refresh merge reads them; stored text that no
    // longer decodes throws as reading the whole product would.
    PosProduct toProduct() const;
};

}  // namespace nelvo
